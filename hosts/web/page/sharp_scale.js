'use strict';

// The program's picture enlarged to a screen of `width` by `height` device pixels, each at least
// the picture's own size: every screen pixel a block of the largest whole number of device
// pixels its share of the screen holds, and the fraction left over blended across the edges
// between the blocks. So no line doubles or vanishes, and even a one-pixel line keeps its full
// colour over a whole block. Plain arithmetic on the pixels, so every engine shows the same.
class SharpScale {
  constructor(pictureWidth, pictureHeight, width, height) {
    this.width = width;
    this.columns = SharpScale.taps(pictureWidth, width);
    this.rows = SharpScale.taps(pictureHeight, height);
    // Each picture row enlarged along its length, and the whole screen.
    this.wideRows = Array.from({length: pictureHeight}, () => new Uint32Array(width));
    this.screen = new ImageData(width, height);
    this.screenPixels = new Uint32Array(this.screen.data.buffer);
  }

  // Along an axis of `extent` device pixels showing `pictureExtent` picture pixels: for each
  // device pixel the picture pixel it shows (`near`), the next one it blends with (`far`) and
  // that one's share in 1/256 (`weight`, 0 inside a block). Picture pixel j spans device
  // pixels j * scale up to (j + 1) * scale; its block is the middle `Math.floor(scale)` of them,
  // and the rest, as wide as the fraction of scale, blends across the edge between two spans.
  // A device pixel shows what lies at its centre.
  static taps(pictureExtent, extent) {
    const scale = extent / pictureExtent;
    const blend = scale - Math.floor(scale);
    const near = new Int32Array(extent);
    const far = new Int32Array(extent);
    const weight = new Uint16Array(extent);
    for (let i = 0; i < extent; ++i) {
      const centre = i + 0.5;
      const edge = Math.round(centre / scale);
      const past = centre - (edge * scale - blend / 2);
      if (edge > 0 && edge < pictureExtent && past > 0 && past < blend) {
        near[i] = edge - 1;
        far[i] = edge;
        weight[i] = Math.round(256 * past / blend);
      } else {
        near[i] = Math.min(pictureExtent - 1, Math.floor(centre / scale));
        far[i] = near[i];
      }
    }
    return {near, far, weight};
  }

  // Two pixels packed as ImageData's bytes read in fours, blended with `weight` (in 1/256) of
  // `to`: red and blue, then green and alpha, each two levels apart in one number.
  static blend(from, to, weight) {
    const keep = 256 - weight;
    const redBlue = (((from & 0xff00ff) * keep + (to & 0xff00ff) * weight + 0x800080) >>> 8) &
        0xff00ff;
    const greenAlpha = ((((from >>> 8) & 0xff00ff) * keep + ((to >>> 8) & 0xff00ff) * weight +
        0x800080) >>> 0) & 0xff00ff00;
    return (redBlue | greenAlpha) >>> 0;
  }

  // `picture` (ImageData of the picture's size) enlarged: the screen's ImageData.
  scale(picture) {
    const pixels = new Uint32Array(picture.data.buffer, picture.data.byteOffset,
                                   picture.width * picture.height);
    const {near, far, weight} = this.columns;
    this.wideRows.forEach((wide, row) => {
      const start = row * picture.width;
      for (let x = 0; x < this.width; ++x) {
        const from = pixels[start + near[x]];
        wide[x] = weight[x] === 0 ? from : SharpScale.blend(from, pixels[start + far[x]], weight[x]);
      }
    });
    for (let y = 0; y < this.rows.near.length; ++y) {
      const upper = this.wideRows[this.rows.near[y]];
      const rowWeight = this.rows.weight[y];
      if (rowWeight === 0) {
        this.screenPixels.set(upper, y * this.width);
        continue;
      }
      const lower = this.wideRows[this.rows.far[y]];
      const out = this.screenPixels.subarray(y * this.width, (y + 1) * this.width);
      for (let x = 0; x < this.width; ++x) out[x] = SharpScale.blend(upper[x], lower[x], rowWeight);
    }
    return this.screen;
  }
}
