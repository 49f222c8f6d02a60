"""Scene files (.kelmora) as the checks write and read them: JSON with the poles, the settings
and the layers."""
import json

# The example pair that "Beispiel" adds, in its order: (x, y, z, charge).
EXAMPLE_POLES = [(1, 1, 0, 1), (-2, 1, 0, -1)]


def write_example(path, field_lines):
    """Writes the example pair with the settings of a start without a file, the vectors on
    and the field lines as given."""
    scene = {
        "kelmora": 1,
        "poles": [{"x": x, "y": y, "z": z, "charge": charge}
                  for x, y, z, charge in EXAMPLE_POLES],
        "lines": 30,
        "arraySize": 500,
        "scale": 35,
        "step": 0.05,
        "layers": {"vectors": True, "fieldLines": field_lines, "equipotentials": False},
        "linesByCharge": False,
    }
    with open(path, "w", encoding="utf-8") as out:
        json.dump(scene, out, indent=2)


def read(path):
    """The poles as (x, y, z, charge) numbers and whether the field lines are on, or None when
    there is no such file or it holds no scene."""
    try:
        with open(path, encoding="utf-8") as source:
            scene = json.load(source)
        poles = [tuple(float(pole[key]) for key in ("x", "y", "z", "charge"))
                 for pole in scene["poles"]]
        return poles, scene["layers"]["fieldLines"]
    except (OSError, ValueError, KeyError, TypeError):
        return None
