// What the player does, in words for assistive technology: a polite status that changes when the
// player starts, stops or turns, enters or leaves mouse mode, or shows a new slide while stopped,
// and never with each slide while it runs. With reduced motion asked for, the player opens
// stopped on slide 1 behind a Play button, which (or one of the player's keys, or an order of a
// host page or a link to a slide) starts it.
(() => {
  const status = document.getElementById('status');
  let said = '';
  const say = (text) => {
    if (text !== said) status.textContent = said = text;
  };
  Module.vkState = (slide, count, direction, mouse) => {
    if (mouse) return say('Mouse mode: each move of the pointer steps one slide.');
    if (direction === 0) return say(`Stopped at slide ${slide} of ${count}.`);
    say(direction > 0 ? 'Running forward.' : 'Running backward.');
  };
  const playerKeys = ['-', '+', ',', '/', '*', ' ', '.'];
  Module.vkBegin = (count) => {
    const begin = () => requestAnimationFrame(() => Module._vk_begin());
    if (!matchMedia('(prefers-reduced-motion: reduce)').matches || Module.vkOrdersWaiting()) {
      return begin();
    }
    const play = document.getElementById('play');
    const start = () => {
      Module.vkPlay = null;
      removeEventListener('keydown', key, true);
      play.remove();
      begin();
    };
    Module.vkPlay = start;
    // A key the page's keyboard rule leaves to the player, pressed on the picture or the page.
    const key = (e) => {
      if (playerKeys.includes(e.key) && !(e.target instanceof Element &&
          e.target.closest('button, a[href], input, select, textarea, summary'))) start();
    };
    play.hidden = false;
    play.addEventListener('click', start);
    addEventListener('keydown', key, true);
    say(`Stopped at slide 1 of ${count}. Press Play to start.`);
  };
})();
