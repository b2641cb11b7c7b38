// A focused button or link takes Space and Enter as a keyboard user expects: the browser presses
// it, and the player, which listens on the whole document, does not hear that key press.
addEventListener('keydown', (e) => {
  if ((e.key === ' ' || e.key === 'Enter') && e.target instanceof Element &&
      e.target.closest('button, a[href], input, select, textarea, summary')) {
    e.stopPropagation();
  }
}, true);
