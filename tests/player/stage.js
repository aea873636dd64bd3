// Runs in the browser. The player's clock and animation callbacks are replaced by ones that move only when told to,
// so the frame that is captured does not depend on how fast or how busy the machine is.
'use strict';

// Replaces the movie's own rate, which the player takes as negative from 128 up. Its period is free of rounding.
const FRAME_RATE = 50;

window.RufflePlayer = { config: { polyfills: false } };

// Sound runs on a real clock, and the player would pace the frames by it.
delete window.AudioContext;

let now = 0;
let lastCallbackId = 0;
const callbacks = new Map();

performance.now = () => now;
window.cancelAnimationFrame = (id) => callbacks.delete(id);
window.requestAnimationFrame = (callback) => {
  callbacks.set(++lastCallbackId, callback);
  return lastCallbackId;
};

function advance(milliseconds) {
  now += milliseconds;
  const due = [...callbacks.values()];
  callbacks.clear();
  for (const callback of due) callback(now);
}

/** Plays the movie at `url` for `frames` frames and answers the stage as a PNG data URL. */
window.playMovie = async ({ url, width, height, frames }) => {
  const data = await (await fetch(url)).arrayBuffer();
  now = 0;  // A new player counts its time from 0.
  const element = window.RufflePlayer.newest().createPlayer();
  element.style.width = `${width}px`;
  element.style.height = `${height}px`;
  document.body.append(element);
  let context;
  try {
    const player = element.ruffle();
    await player.load({
      data,
      autoplay: 'on',
      unmuteOverlay: 'hidden',
      splashScreen: false,
      frameRate: FRAME_RATE,
      logLevel: 'warn',
      // The canvas renderer gets the alpha and erase blend modes wrong.
      preferredRenderer: 'wgpu-webgl',
    });
    if (!player.metadata || !player.isPlaying) throw new Error('the player did not start the movie');

    const canvas = element.shadowRoot.querySelector('canvas');
    context = canvas.getContext('webgl2');
    if (!context) throw new Error('the player fell back to a renderer without blend modes');

    // A WebGL canvas keeps its picture only until the task that drew it ends: nothing may be awaited from here on.
    advance(0);
    for (let frame = 0; frame < frames; ++frame) advance(1000 / FRAME_RATE);
    return canvas.toDataURL('image/png');
  } finally {
    element.remove();
    // The browser allows only a few contexts, and would keep this one until it is collected.
    context?.getExtension('WEBGL_lose_context')?.loseContext();
  }
};
