// Plays movies for the C++ tests until its input ends.
//
// A request is one line of three fields with tabs between them: frames, the movie's path, the picture's path.
// Its answer is one line: "ok" once the picture is written, or else what went wrong.

import fs from 'node:fs';
import readline from 'node:readline';

import { Player } from './player.mjs';

// If the tests die in mid-request there is nobody to answer, but the browser must still be closed.
process.stdout.on('error', () => {});

const player = new Player();
try {
  for await (const request of readline.createInterface({ input: process.stdin })) {
    const [frames, moviePath, picturePath] = request.split('\t');
    try {
      fs.writeFileSync(picturePath, await player.play(fs.readFileSync(moviePath), Number(frames)));
      process.stdout.write('ok\n');
    } catch (error) {
      process.stdout.write(`${error.message.replace(/\s+/g, ' ')}\n`);
    }
  }
} finally {
  await player.close();
}
