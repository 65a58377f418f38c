"""Builds the Python package dotaru with the project's CMake build, for pip (see pyproject.toml).

The extension dotaru._dotaru is built and installed by CMake with DOTARU_PYTHON_WHEEL, which
lays the package out with its Python files, its type stub and the pattern data inside it; this
file copies that package into the wheel. CMake builds in build/python-wheel (or the folder
DOTARU_PYTHON_BUILD_DIR names), so that a second build only redoes what changed.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent
BUILD = pathlib.Path(os.environ.get("DOTARU_PYTHON_BUILD_DIR") or ROOT / "build" / "python-wheel")


def project_version() -> str:
    found = re.search(r"project\(Dotaru\s+VERSION\s+([0-9.]+)", (ROOT / "CMakeLists.txt").read_text())
    if not found:
        raise RuntimeError("CMakeLists.txt names no project version")
    return found.group(1)


def cmake_arguments() -> list:
    arguments = [
        "-DCMAKE_BUILD_TYPE=Release",
        f"-DPython3_EXECUTABLE={sys.executable}",
        "-DDOTARU_PYTHON_WHEEL=ON",
        "-DDOTARU_BUILD_PYTHON=ON",
        # The engine and the package alone.
        "-DDOTARU_BUILD_TESTS=OFF",
        "-DDOTARU_BUILD_BENCH=OFF",
        "-DDOTARU_BUILD_APP=OFF",
        "-DDOTARU_BUILD_IBUS=OFF",
        "-DDOTARU_BUILD_FCITX5=OFF",
    ]
    try:
        import pybind11

        arguments.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
    except ImportError:
        pass  # CMake looks for pybind11 where the system keeps it
    if shutil.which("ninja") and not (BUILD / "cmake" / "CMakeCache.txt").exists():
        arguments += ["-G", "Ninja"]
    return arguments


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        cmake_build, staging = BUILD / "cmake", BUILD / "staging"
        run = lambda *command: subprocess.run([str(part) for part in command], check=True)
        run("cmake", "-S", ROOT, "-B", cmake_build, *cmake_arguments())
        run("cmake", "--build", cmake_build, "--target", "dotaru_python", "-j", os.cpu_count() or 1)
        shutil.rmtree(staging, ignore_errors=True)
        run("cmake", "--install", cmake_build, "--component", "python", "--prefix", staging, "--strip")
        package = pathlib.Path(self.get_ext_fullpath(ext.name)).parent
        shutil.copytree(staging / "dotaru", package, dirs_exist_ok=True)


BUILD.mkdir(parents=True, exist_ok=True)
setup(
    version=project_version(),
    packages=[],
    py_modules=[],
    ext_modules=[Extension("dotaru._dotaru", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(BUILD / "setuptools")}, "egg_info": {"egg_base": str(BUILD)}},
    zip_safe=False,
)
