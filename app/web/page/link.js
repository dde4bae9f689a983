// A tournament in a link. The roster travels in the page's address after "#", which no browser
// sends to a server: "#r1." and the roster's compact code (the core's), compressed with the
// browser's own deflate and written in base64url; then, where the link names one, ".c" and a
// character's number or ".m" and a match's two numbers ("#r1.….m3-7"), counted from 1. Opening a
// link gives the roster's bytes back, or why not, in one word.
import { rosterCode, rosterFromCode } from './run_client.js';

const kVersion = 'r1';
// Chat programs cut longer links.
export const kLongestLink = 2000;
// Far beyond any link this page makes: a longer fragment is refused before it is read.
const kLongestFragment = 8192;
// A code of a hundred lines of long names is a few kilobytes; more is not a roster's code.
const kLargestCode = 256 * 1024;

function toBase64Url(bytes) {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
  try {
    const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
    return Uint8Array.from(binary, (character) => character.charCodeAt(0));
  } catch {
    return null;
  }
}

async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The inflated bytes, or null when they are not deflate's or grow past the limit.
async function inflate(bytes, limit) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let size = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.byteLength;
      if (size > limit) {
        reader.cancel().catch(() => {});
        return null;
      }
      chunks.push(value);
    }
  } catch {
    return null;
  }
  return new Uint8Array(await new Blob(chunks).arrayBuffer());
}

export const canMakeLinks = typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';

// The link of a roster (a Blob), naming what the view has open ({ character } or { match: [i, j] },
// counted from 0, or null): { link, fragment }, or null when the roster cannot be coded.
export async function linkOf(roster, opened) {
  if (roster.size > kLargestCode) return null;
  const code = await rosterCode(await roster.arrayBuffer());
  if (!code) return null;
  let fragment = `${kVersion}.${toBase64Url(await deflate(new Uint8Array(code)))}`;
  if (opened?.character !== undefined) fragment += `.c${opened.character + 1}`;
  else if (opened?.match) fragment += `.m${opened.match[0] + 1}-${opened.match[1] + 1}`;
  return { link: `${location.origin}${location.pathname}#${fragment}`, fragment };
}

// What a link names to open, counted from 0: null for nothing, undefined for a name no link holds.
function openedOf(what) {
  if (what === undefined) return null;
  const character = /^c(\d{1,3})$/.exec(what);
  if (character) return { character: Number(character[1]) - 1 };
  const match = /^m(\d{1,3})-(\d{1,3})$/.exec(what);
  return match ? { match: [Number(match[1]) - 1, Number(match[2]) - 1] } : undefined;
}

// What a link's fragment (location.hash) holds: { roster (an ArrayBuffer), opened } or
// { refused: 'version' (a link of another version), 'browser' (one that cannot inflate) or
// 'broken' }.
export async function readLink(hash) {
  const fragment = hash.replace(/^#/, '');
  if (fragment.length > kLongestFragment) return { refused: 'broken' };
  const [version, packed, what, ...rest] = fragment.split('.');
  if (version !== kVersion) return { refused: /^r\d+$/.test(version) ? 'version' : 'broken' };
  const opened = openedOf(what);
  if (rest.length > 0 || opened === undefined) return { refused: 'broken' };
  const compressed = fromBase64Url(packed ?? '');
  if (!canMakeLinks) return { refused: 'browser' };
  if (!compressed) return { refused: 'broken' };
  const code = await inflate(compressed, kLargestCode);
  const roster = code && (await rosterFromCode(code.buffer));
  if (!roster) return { refused: 'broken' };
  return { roster, opened };
}
