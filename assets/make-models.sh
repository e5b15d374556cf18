#!/usr/bin/env bash
# Regenerates every model under Resources/models (FBX files with their diffuse and normal-map PNGs)
# from the Blender scripts in assets/models, then renders docs/contact-sheet-models.png.
# Needs the tools of assets/install-tools.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

BLENDER=(blender --background --factory-startup --python-exit-code 1)
SCRIPTS=(floor human tree crossbow syringe book semmel laptop mask world)

rm -rf Resources/models
mkdir -p Resources/models
for script in "${SCRIPTS[@]}"; do
    echo "== model: $script"
    "${BLENDER[@]}" --python "assets/models/$script.py" > "/tmp/quarantor-model-$script.log" 2>&1 ||
        { cat "/tmp/quarantor-model-$script.log"; exit 1; }
done

echo "== contact sheet"
mkdir -p docs
"${BLENDER[@]}" --python assets/models/contact_sheet.py -- docs/contact-sheet-models.png \
    > /tmp/quarantor-model-contact-sheet.log 2>&1 || { cat /tmp/quarantor-model-contact-sheet.log; exit 1; }
du -sh Resources/models
