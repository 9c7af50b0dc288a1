// Writes each picture of the picture set that some template, text or test names as "set:NAME" to
// OUT/NAME.svg, so that the game finds it like any picture of its own.
//   node extract-pictures.mjs ICONS.json OUT_DIR FOLDER...
import fs from 'node:fs';
import path from 'node:path';

const [iconsFile, outDir, ...folders] = process.argv.slice(2);
const icons = JSON.parse(fs.readFileSync(iconsFile, 'utf8'));

function* files(dir) {
    for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) yield* files(full);
        else if (/\.(xml|json|play|cpp)$/.test(entry.name)) yield full;
    }
}

// A name the game's own assets (the first folder) use must exist; tests may name pictures that a
// test display makes up.
const wanted = new Set();
const required = new Set();
folders.forEach((folder, index) => {
    for (const file of files(folder)) {
        for (const match of fs.readFileSync(file, 'utf8').matchAll(/set:([a-z0-9-]+)/g)) {
            wanted.add(match[1]);
            if (index === 0) required.add(match[1]);
        }
    }
});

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
        if (required.has(name)) missing.push(name);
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
