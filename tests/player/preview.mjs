// Writes a picture of a movie's first frame.

import fs from 'node:fs';

import { Player } from './player.mjs';

if (process.argv.length !== 4) {
  console.error('usage: preview MOVIE.swf OUT.png');
  process.exit(2);
}
const [moviePath, picturePath] = process.argv.slice(2);

const player = new Player();
try {
  fs.writeFileSync(picturePath, await player.play(fs.readFileSync(moviePath)));
} catch (error) {
  console.error(`${moviePath}: ${error.message}`);
  process.exitCode = 1;
} finally {
  await player.close();
}
