// Writes each picture of the picture set that some template or code names as "set:NAME" to
// OUT/NAME.svg, so that the game finds it like any picture of its own.
//   node extract-pictures.mjs ICONS.json ASSET_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';

const [iconsFile, assetDir, outDir] = process.argv.slice(2);
const icons = JSON.parse(fs.readFileSync(iconsFile, 'utf8'));

function* files(dir) {
    for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) yield* files(full);
        else if (/\.(xml|json)$/.test(entry.name)) yield full;
    }
}

const wanted = new Set();
for (const file of files(assetDir)) {
    for (const match of fs.readFileSync(file, 'utf8').matchAll(/set:([a-z0-9-]+)/g)) {
        wanted.add(match[1]);
    }
}

fs.mkdirSync(outDir, {recursive: true});
let missing = [];
for (const name of wanted) {
    let icon = icons.icons[name];
    let target = name;
    while (!icon && icons.aliases?.[target]) {
        target = icons.aliases[target].parent;
        icon = icons.icons[target];
    }
    if (!icon) {
        missing.push(name);
        continue;
    }
    const width = icon.width ?? icons.width ?? 32;
    const height = icon.height ?? icons.height ?? 32;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${icon.left ?? 0} ${icon.top ?? 0} ` +
        `${width} ${height}" width="${width}" height="${height}">${icon.body}</svg>\n`;
    const out = path.join(outDir, `${name}.svg`);
    if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== svg) fs.writeFileSync(out, svg);
}
if (missing.length) {
    console.error(`The picture set has no ${missing.map(m => `"set:${m}"`).join(', ')}`);
    process.exit(1);
}
