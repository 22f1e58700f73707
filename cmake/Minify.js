// Run by the web page's build (node, with Debian's node-terser on NODE_PATH): writes IN to
// OUT as terser compresses and mangles it. With --top-level the script's own top-level
// names are shortened too, all but Module, which the page's other scripts share with it,
// and the page's own objects (SapperPage, SapperTouch, ...), which its tests look into.
// usage: node cmake/Minify.js [--top-level] IN OUT
'use strict';
const fs = require('fs');
const {minify} = require('terser');

const args = process.argv.slice(2);
const topLevel = args[0] === '--top-level';
if (topLevel) args.shift();
if (args.length !== 2) {
  console.error('usage: node cmake/Minify.js [--top-level] IN OUT');
  process.exit(2);
}
const [input, output] = args;
const source = fs.readFileSync(input, 'utf8');
const kept = new Set(['Module']);
for (const found of source.matchAll(/\bvar (Sapper\w*)\s*=/g)) kept.add(found[1]);
minify(source, {
  ecma: 2017,
  toplevel: topLevel,
  compress: {passes: 2},
  mangle: {reserved: [...kept]},
}).then((result) => fs.writeFileSync(output, result.code), (error) => {
  console.error('Minify.js: ' + input + ': ' + error.message);
  process.exit(1);
});
