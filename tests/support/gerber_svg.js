// The second Gerber reader of the tests: tracespace's gerber-to-svg reads
// the file given and writes its SVG picture; its warnings go to the error
// stream, one a line; the picture's box (file units, thousandths) goes to
// the output as JSON.
'use strict';
const fs = require('fs');
const path = require('path');
const gerberToSvg = require(path.join(process.env.KV_NODE_MODULES, 'gerber-to-svg'));

const [, , entree, sortie] = process.argv;
const conversion = gerberToSvg(fs.createReadStream(entree), {id: 'kv'}, (erreur, svg) => {
  if (erreur) {
    console.error('error: ' + erreur.message);
    process.exit(1);
  }
  fs.writeFileSync(sortie, svg);
  console.log(JSON.stringify({units: conversion.units, viewBox: conversion.viewBox}));
});
conversion.on('warning', (w) => console.error('warning: ' + w.message + ' (line ' + w.line + ')'));
