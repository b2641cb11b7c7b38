// A host page steers the player in its frame and hears what it does, by postMessage, as
// docs/embedding.md describes; and a link to one slide, index.html#slide=N, opens stopped on it.
// Nothing a message carries is put into the page; what is not the player's is ignored.
(() => {
  const TYPE = 'vorlan-kidney';
  const framed = window.parent !== window;
  const post = (event, fields = {}) => {
    if (framed) window.parent.postMessage({ type: TYPE, event, ...fields }, '*');
  };
  const ORDERS = { forward: 0, backward: 1, stop: 2, step: 3, show: 4, interval: 5 };
  let count = 0;  // the slides, once the player is ready
  let state = null;
  const waiting = [];  // orders that came before the player was ready, in order
  // An order as vk_host takes it, or why it is refused.
  const order = (message) => {
    const { command } = message;
    if (command === 'state') return { state: true };
    if (!Object.hasOwn(ORDERS, command)) return `unknown command: ${String(command).slice(0, 40)}`;
    let value = 0;
    if (command === 'step') {
      if (message.by !== 1 && message.by !== -1) return 'step needs by: 1 or by: -1';
      value = message.by;
    } else if (command === 'show') {
      const slide = message.slide;
      if (!Number.isInteger(slide) || slide < 1 || slide > 24) {
        return 'show needs slide: a whole number from 1 to 24';
      }
      value = slide - 1;
    } else if (command === 'interval') {
      const { ms } = message;
      if (typeof ms !== 'number' || !Number.isFinite(ms) || ms < 0 || ms > 60000) {
        return 'interval needs ms: a number from 0 to 60000';
      }
      value = ms;
    }
    return { code: ORDERS[command], value, interval: command === 'interval' };
  };
  const stateEvent = () => state && post('state', state);
  const carry = (o) => {
    if (o.state) return stateEvent();
    if (o.interval && state?.mouseMode) return post('error', { message: 'interval: mouse mode is on' });
    Module._vk_host(o.code, o.value);
  };
  addEventListener('message', (e) => {
    if (!framed || e.source !== window.parent) return;
    const message = e.data;
    if (typeof message !== 'object' || message === null || message.type !== TYPE) return;
    const o = order(message);
    if (typeof o === 'string') return post('error', { message: o });
    Module.vkPlay?.();  // with reduced motion asked for, the host's order starts the player
    if (count) carry(o); else waiting.push(o);
  });
  const fragment = /^#slide=(\d{1,2})$/.exec(location.hash);
  if (fragment && Number(fragment[1]) >= 1 && Number(fragment[1]) <= 24) {
    waiting.push({ code: ORDERS.show, value: Number(fragment[1]) - 1 });
  }
  Module.vkOrdersWaiting = () => waiting.length > 0;
  const said = Module.vkState;
  Module.vkState = (slide, slides, direction, mouse, ms) => {
    said(slide, slides, direction, mouse, ms);
    state = { slide, direction: ['backward', 'stopped', 'forward'][direction + 1], ms,
              mouseMode: mouse };
    if (!count) {
      count = slides;
      post('ready', { slides });
      waiting.splice(0).forEach(carry);
    }
    stateEvent();
  };
  Module.vkEnded = (status, text) => post(status === 0 ? 'ended' : 'failed',
                                          status === 0 ? {} : { message: text });
})();
