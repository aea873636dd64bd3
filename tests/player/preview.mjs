// Writes a picture of one frame of a movie: the first, or the one given, counted from 1.

import fs from 'node:fs';

import { Player } from './player.mjs';

const usage = 'usage: preview MOVIE.swf OUT.png [FRAME]';
const [moviePath, picturePath, frameText = '1', ...rest] = process.argv.slice(2);
const frame = Number(frameText);
if (!picturePath || rest.length > 0) {
  console.error(usage);
  process.exit(2);
}
if (!/^[1-9][0-9]*$/.test(frameText) || !Number.isSafeInteger(frame)) {
  console.error(`${usage}\nFRAME is a whole number from 1: ${frameText}`);
  process.exit(2);
}

const player = new Player();
try {
  fs.writeFileSync(picturePath, await player.play(fs.readFileSync(moviePath), frame));
} catch (error) {
  console.error(`${moviePath}: ${error.message}`);
  process.exitCode = 1;
} finally {
  await player.close();
}
