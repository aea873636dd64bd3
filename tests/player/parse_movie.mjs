// Judges a movie's structure with an independent parser.

import { parseSwf, swf } from 'swf-parser';

const TWIPS_PER_UNIT = 20;

// The parser does not throw for a bad tag body: it hands it back undecoded.
function checkTags(tags, place) {
  for (const [index, tag] of tags.entries()) {
    if (tag.type === swf.TagType.Raw) {
      throw new Error(`tag ${index} of ${place} is cut short`);
    }
    if (tag.type === swf.TagType.RawBody) {
      throw new Error(`tag ${index} of ${place} (code ${tag.code}) is unknown or malformed`);
    }
    if (tag.type === swf.TagType.DefineSprite) checkTags(tag.tags, `sprite ${tag.id}`);
  }
}

/** Answers the stage's size in whole units, and the number of frames. Throws unless every tag parses. */
export function parseMovie(bytes) {
  try {
    const { header, tags } = parseSwf(new Uint8Array(bytes));
    checkTags(tags, 'the movie');
    const { xMin, xMax, yMin, yMax } = header.frameSize;
    return {
      width: Math.ceil((xMax - xMin) / TWIPS_PER_UNIT),
      height: Math.ceil((yMax - yMin) / TWIPS_PER_UNIT),
      frameCount: header.frameCount,
    };
  } catch (error) {
    throw new Error(`parse error: ${error.message ?? error}`);
  }
}
