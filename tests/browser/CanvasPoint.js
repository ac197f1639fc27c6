// A place on a canvas laid out from 1920 x 1080, as the shipped layouts put it: in canvas units
// (y up) from a point at `anchorX` across the screen's middle row (0.5 the centre, 1 the right
// edge). `matchHeight`: the canvas scales with the screen's height alone (the hunt's), otherwise
// with the mean of width and height (the home screen's). In the page's CSS pixels.
'use strict';

function canvasPoint(p, width, height) {
  const scale = p.matchHeight ? height / 1080 : Math.sqrt((width / 1920) * (height / 1080));
  return { x: Math.round(width * p.anchorX + p.x * scale), y: Math.round(height / 2 - p.y * scale) };
}

module.exports = { canvasPoint };
