#!/usr/bin/env python3
"""Makes crowded twins of repetition cases: each case's start with one to three
pieces dropped at random on empty squares (advisors and elephants only where
they may stand, soldiers only where they may be), the moves unchanged. Their
defenders, pins and screens differ from the hand-made cases'; which of them the
oracle keeps was chosen by running both programs on them (a twin is kept when
both accept its start and its moves and the game is not already over).
    crowd_cases.py CASES SEED TWINS_PER_CASE
"""
import random
import sys

ADVISOR = [(3, 0), (3, 2), (4, 1), (5, 0), (5, 2)]  # (file, rank) from red's side, 0-based
ELEPHANT = [(0, 2), (2, 0), (2, 4), (4, 2), (6, 0), (6, 4), (8, 2)]
LIMIT = {'r': 2, 'n': 2, 'c': 2, 'p': 5, 'a': 2, 'b': 2}


def parse(placement):
    grid = []
    for rank in placement.split('/'):
        row = []
        for ch in rank:
            row += ['.'] * int(ch) if ch.isdigit() else [ch]
        grid.append(row)
    return grid


def unparse(grid):
    ranks = []
    for row in grid:
        text, empty = '', 0
        for ch in row:
            if ch == '.':
                empty += 1
                continue
            if empty:
                text, empty = text + str(empty), 0
            text += ch
        ranks.append(text + (str(empty) if empty else ''))
    return '/'.join(ranks)


def square_for(kind):
    lower = kind.lower()
    if lower == 'a':
        f, r = random.choice(ADVISOR)
    elif lower == 'b':
        f, r = random.choice(ELEPHANT)
    elif lower == 'p':
        f, r = random.randint(0, 8), random.randint(3, 9)
    else:
        f, r = random.randint(0, 8), random.randint(0, 9)
    return (f, r) if kind.isupper() else (f, 9 - r)


def crowded(placement):
    grid = parse(placement)
    counts = {}
    for row in grid:
        for ch in row:
            counts[ch] = counts.get(ch, 0) + 1
    for _ in range(random.randint(1, 3)):
        kind = random.choice('rncpabRNCPAB')
        if counts.get(kind, 0) >= LIMIT[kind.lower()]:
            continue
        f, r = square_for(kind)
        if grid[9 - r][f] != '.':
            continue
        grid[9 - r][f] = kind
        counts[kind] = counts.get(kind, 0) + 1
    return unparse(grid)


def main():
    path, seed, twins = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    random.seed(seed)
    for line in open(path, encoding='utf-8'):
        if not line.strip() or line.startswith('#'):
            continue
        name, fen, moves = line.rstrip('\n').split('|')
        fields = fen.split(' ')
        placement = fields[0].split('[')[0]
        for i in range(twins):
            print('%s-crowd%d|%s|%s' % (name, i, ' '.join([crowded(placement)] + fields[1:]), moves))


if __name__ == '__main__':
    main()
