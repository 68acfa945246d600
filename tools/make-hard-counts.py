#!/usr/bin/env python3
"""Makes 16x16 grids that are hard for the exact solution counter: a valid full grid,
rearranged at random, keeps GIVENS cells; then one given is changed to a symbol that
clashes with no other given (so the givens look fine, but usually have no solution).
The same seed gives the same lines on every machine.

    python3 tools/make-hard-counts.py [--seed S] [--count K] [--givens G]
"""
import argparse
import random

SYMBOLS = "123456789ABCDEFG"
B, N = 4, 16


def full_grid(rng):
    grid = [[(B * (r % B) + r // B + c) % N for c in range(N)] for r in range(N)]
    bands = rng.sample(range(B), B)
    rows = [b * B + r for b in bands for r in rng.sample(range(B), B)]
    stacks = rng.sample(range(B), B)
    cols = [s * B + c for s in stacks for c in rng.sample(range(B), B)]
    relabel = rng.sample(range(N), N)
    return [[relabel[grid[r][c]] for c in cols] for r in rows]


def peers(cell):
    r, c = divmod(cell, N)
    out = set()
    for k in range(N):
        out.add(r * N + k)
        out.add(k * N + c)
    br, bc = r - r % B, c - c % B
    for i in range(B):
        for j in range(B):
            out.add((br + i) * N + bc + j)
    out.discard(cell)
    return out


def make(rng, givens):
    grid = full_grid(rng)
    cells = rng.sample(range(N * N), givens)
    puzzle = ["0"] * (N * N)
    for cell in cells:
        puzzle[cell] = SYMBOLS[grid[cell // N][cell % N]]
    # One given changed to a symbol none of its row, column and block holds.
    for cell in rng.sample(cells, len(cells)):
        used = {puzzle[p] for p in peers(cell)} | {puzzle[cell]}
        free = [s for s in SYMBOLS if s not in used]
        if free:
            puzzle[cell] = rng.choice(free)
            return "".join(puzzle)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=2026)
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--givens", type=int, default=50)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    made = 0
    while made < args.count:
        line = make(rng, args.givens)
        if line:
            print(line)
            made += 1


if __name__ == "__main__":
    main()
