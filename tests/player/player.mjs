// Plays movies in an independent player, all in one browser.

import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const RUFFLE_FOLDER = path.join(HERE, 'node_modules', '@ruffle-rs', 'ruffle');
const MOVIE_URL = '/movie.swf';
const CONTENT_TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Only a hang should reach this, however busy the machine is.
const TIME_LIMIT_MS = 120_000;

const BROWSER_ARGUMENTS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
];

const EXPECTED_COMPLAINTS = [
  /GPU stall due to ReadPixels/,  // Taking the picture.
  /loseContext: context lost/,  // Clearing the stage.
  /Unable to create audio backend/,  // The stage has no sound.
  /Unknown tag code: 25$/,  // PathsArePostScript is a hint for printers, which the player does not know.
];

// Imported late, so that missing packages are reported with their remedy.
async function importPackages() {
  try {
    fs.accessSync(RUFFLE_FOLDER);
    return { ...(await import('./parse_movie.mjs')), chromium: (await import('playwright-core')).chromium };
  } catch (error) {
    throw new Error(`the npm packages are missing; run "npm ci --prefix tests/player" (${error.message})`);
  }
}

function findChromium() {
  const folders = (process.env.PATH ?? '').split(path.delimiter);
  const found = folders.map((folder) => path.join(folder, 'chromium')).find((file) => fs.existsSync(file));
  if (!found) throw new Error('chromium is not on PATH');
  return found;
}

// The player writes its own log with console.log, the level first and in colour.
function complaintIn(message) {
  const text = message.text().replace(/ color: .*$/s, '').replaceAll('%c', '');
  const isComplaint = ['warning', 'error'].includes(message.type()) || /^(WARN|ERROR)\b/.test(text);
  return isComplaint && !EXPECTED_COMPLAINTS.some((pattern) => pattern.test(text)) ? text : undefined;
}

async function withinTimeLimit(work) {
  let timer;
  const expiry = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${TIME_LIMIT_MS / 1000} s`)), TIME_LIMIT_MS);
  });
  try {
    return await Promise.race([work, expiry]);
  } finally {
    clearTimeout(timer);
  }
}

/** Starts the browser on first use. Play one movie at a time, and close the player at the end. */
export class Player {
  #files = new Map();
  #server;
  #browser;
  #page;
  #complaints = [];

  /**
   * Answers a PNG of the stage, one pixel to the unit, after `frames` frames have been shown.
   * Throws on a parse error, a frame that the movie does not have, a warning or error from the player, or a time-out.
   */
  async play(bytes, frames = 1) {
    if (!Number.isInteger(frames) || frames < 1) throw new Error('the number of frames must be at least 1');
    const { parseMovie, chromium } = await importPackages();
    const { frameCount, ...stage } = parseMovie(bytes);
    if (stage.width <= 0 || stage.height <= 0) throw new Error('the stage is empty');
    // The player stops at the last frame, and would show that one for any later.
    if (frames > Math.max(frameCount, 1)) {
      const count = `${frameCount} frame${frameCount === 1 ? '' : 's'}`;
      throw new Error(`frame ${frames} was asked for, but the movie has only ${count}`);
    }

    this.#server ??= await this.#startServer();
    this.#browser ??= await chromium.launch({
      executablePath: findChromium(),
      args: BROWSER_ARGUMENTS,
      timeout: TIME_LIMIT_MS,
    });
    this.#page ??= await this.#openStage();
    this.#files.set(MOVIE_URL, bytes);

    const shown = this.#page.evaluate((scene) => window.playMovie(scene), { url: MOVIE_URL, ...stage, frames });
    const picture = await withinTimeLimit(shown).catch((error) => this.#complaints.push(error.message));
    if (this.#complaints.length > 0) {
      const complaints = [...new Set(this.#complaints)].join('; ');
      await this.#closeStage();  // A player that hung or panicked must not spoil the next movie.
      throw new Error(`the player complained: ${complaints}`);
    }
    return Buffer.from(picture.slice(picture.indexOf(',') + 1), 'base64');
  }

  async close() {
    await this.#browser?.close();
    this.#server?.close();
  }

  async #startServer() {
    const offer = (url, file) => this.#files.set(url, fs.readFileSync(file));
    for (const name of ['stage.html', 'stage.js']) offer(`/${name}`, path.join(HERE, name));
    for (const name of fs.readdirSync(RUFFLE_FOLDER)) {
      if (path.extname(name) in CONTENT_TYPES) offer(`/ruffle/${name}`, path.join(RUFFLE_FOLDER, name));
    }
    const server = http.createServer(({ url }, response) => {
      response.writeHead(this.#files.has(url) ? 200 : 404, {
        'Content-Type': CONTENT_TYPES[path.extname(url)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
        Connection: 'close',
      });
      response.end(this.#files.get(url));
    });
    await once(server.listen(0, '127.0.0.1'), 'listening');
    return server;
  }

  async #openStage() {
    const page = await this.#browser.newPage();
    const complaints = [];
    page.on('pageerror', (error) => complaints.push(error.message));
    page.on('console', (message) => {
      const complaint = complaintIn(message);
      if (complaint) complaints.push(complaint);
    });
    this.#complaints = complaints;
    await page.goto(`http://127.0.0.1:${this.#server.address().port}/stage.html`, { timeout: TIME_LIMIT_MS });
    return page;
  }

  async #closeStage() {
    const page = this.#page;
    this.#page = undefined;
    await page.close();
  }
}
