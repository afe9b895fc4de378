// Where the tests find the repository and what the build made.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildTree = process.env.ZELTO_BUILD_TREE || path.join(root, 'build/release');
export const builder = process.env.ZELTO_BUILDER || path.join(buildTree, 'builder/zelto-build');
export const judgeModule = path.join(buildTree, 'web/judge.wasm');
export const parityDump = path.join(buildTree, 'tests/web/parity_dump');
