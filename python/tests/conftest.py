import os
import sys

# ctest names the folder the module was built into.
sys.path.insert(0, os.environ["DOTARU_PYTHON_MODULE_DIR"])
