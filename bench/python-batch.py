#!/usr/bin/env python3
"""dotaru.deasciify_batch against the loop of single calls, on many short texts.

Cuts texts of 40 to 200 characters from the benchmark corpus (bench/make-corpus.sh), converts
them once with [dotaru.deasciify(t) for t in texts] and once with dotaru.deasciify_batch(texts),
checks that both give the same, and prints the best time of each (of 2 and 5 runs) and the
speedup beside its target, 0.7 x the processors. Then the cost of one call on a 10-character text.

    PYTHONPATH=build/python python3 bench/python-batch.py [--texts N] [--jobs N] [CORPUS]

Without PYTHONPATH it measures the dotaru the interpreter finds (a pip-installed one, say).
"""

import argparse
import os
import pathlib
import random
import sys
import time
import timeit

import dotaru


def cut_texts(corpus: str, count: int) -> list[str]:
    pick = random.Random(7)
    texts, at = [], 0
    for _ in range(count):
        length = pick.randint(40, 200)
        if at + length > len(corpus):
            at = pick.randrange(0, 1000)
        texts.append(corpus[at : at + length])
        at += length
    return texts


# The best of a few runs: the machine may be busy with other work now and then.
def timed(work, runs):
    best, result = float("inf"), None
    for _ in range(runs):
        result = None
        start = time.perf_counter()
        result = work()
        best = min(best, time.perf_counter() - start)
    return result, best


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("corpus", nargs="?", default=root / "build/bench/corpus-ascii.txt", type=pathlib.Path)
    parser.add_argument("--texts", type=int, default=1_000_000)
    parser.add_argument("--jobs", type=int, default=None, help="deasciify_batch's jobs (default: every processor)")
    args = parser.parse_args()
    if not args.corpus.exists():
        print(f"{args.corpus} is missing: run bench/make-corpus.sh first", file=sys.stderr)
        return 1

    cores = len(os.sched_getaffinity(0)) or 1  # the processors this run may use (taskset)
    texts = cut_texts(args.corpus.read_text(encoding="utf-8"), args.texts)
    megabytes = sum(len(t.encode()) for t in texts) / 1e6
    print(f"dotaru {dotaru.__version__} from {pathlib.Path(dotaru.__file__).parent}")
    print(f"{len(texts)} texts of 40-200 characters, {megabytes:.1f} MB, {cores} processors")

    dotaru.deasciify_batch(texts[:1000])  # the table loaded, the threads tried once
    looped, loop_seconds = timed(lambda: [dotaru.deasciify(t) for t in texts], 2)
    batched, batch_seconds = timed(lambda: dotaru.deasciify_batch(texts, jobs=args.jobs), 5)
    if batched != looped:
        print("FAIL: deasciify_batch differs from the loop of deasciify", file=sys.stderr)
        return 1
    speedup, target = loop_seconds / batch_seconds, 0.7 * cores
    print(f"loop of deasciify   {loop_seconds:7.3f} s  {loop_seconds / len(texts) * 1e6:6.2f} us a text")
    print(f"deasciify_batch     {batch_seconds:7.3f} s  {batch_seconds / len(texts) * 1e6:6.2f} us a text"
          f"  (jobs {args.jobs or 'default'})")
    print(f"speedup             {speedup:7.2f} x  target 0.7 x {cores} = {target:.1f} x"
          f"  {'met' if speedup >= target else 'NOT met'}")

    short = "nasilsin o"
    calls = 1_000_000
    best = min(timeit.repeat(lambda: dotaru.deasciify(short), number=calls, repeat=5)) / calls
    empty = min(timeit.repeat(lambda: None, number=calls, repeat=5)) / calls
    print(f"deasciify of 10 characters: {best * 1e6:.3f} us a call ({(best - empty) * 1e6:.3f} us"
          f" without the lambda's own call), target under 2 us")
    return 0


if __name__ == "__main__":
    sys.exit(main())
