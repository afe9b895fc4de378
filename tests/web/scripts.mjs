// The page's scripts, loaded into node the way the page joins them: in the
// order of web/scripts.txt, sharing one scope. A test reads what it needs
// from the returned scope.

import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { root } from './paths.mjs';

export function loadPageScripts(names) {
  const folder = path.join(root, 'web');
  const order = fs.readFileSync(path.join(folder, 'scripts.txt'), 'utf8').split('\n')
    .filter((line) => line.endsWith('.js'));
  const wanted = order.filter((name) => names.includes(name));
  const source = wanted.map((name) => fs.readFileSync(path.join(folder, name), 'utf8')).join('\n');
  const exported = [...source.matchAll(/^(?:async )?function (\w+)|^const (\w+) =/gm)].map((m) => m[1] || m[2]);
  const context = vm.createContext({ atob, Uint8Array, WebAssembly, Math, String, Map, Array, Object });
  vm.runInContext(`${source}\nthis.scope = { ${exported.join(', ')} };`, context, { filename: 'page-scripts.js' });
  return context.scope;
}
