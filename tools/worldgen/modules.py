"""The one module loader: the generator's modules of one kind, found by
the start of their file name in this folder and imported in name order
(each once: a module imported here and by an `import` is the same one)."""
import importlib
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent


def load(prefix, skip=()):
    if str(HERE) not in sys.path:
        sys.path.insert(0, str(HERE))
    return [importlib.import_module(path.stem) for path in sorted(HERE.glob(prefix + "*.py"))
            if path.stem not in skip]
