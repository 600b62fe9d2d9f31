#!/usr/bin/env python3
"""Rebuilds TPDF417Table.cpp, the bar/space patterns of the PDF417 codewords.

The patterns are the standard's; this script reads them off symbols drawn by the zint
command-line tool. Each symbol carries numeric data whose codewords are known in
advance (44 digits give 15 chosen base-900 codewords), so every pattern in it has a
known value: data, pads, row indicators and the Reed-Solomon codewords computed here.
Symbols are drawn until every value of every cluster has been seen; a pattern seen
with two values, or a pattern of the wrong shape, stops the script.

Usage: make_pdf417_table.py > ../TPDF417Table.cpp
"""
import random
import subprocess
import sys

PRIME = 929


def generator(k):
    """Coefficients of prod (x - 3^i), i = 1..k, highest power first."""
    g = [1]
    for i in range(1, k + 1):
        root = pow(3, i, PRIME)
        ng = [0] * (len(g) + 1)
        for j, c in enumerate(g):
            ng[j] = (ng[j] + c) % PRIME
            ng[j + 1] = (ng[j + 1] - c * root) % PRIME
        g = ng
    return g


def correction(data, k):
    g = generator(k)
    buf = list(data) + [0] * k
    for i in range(len(data)):
        c = buf[i]
        for j in range(1, k + 1):
            buf[i + j] = (buf[i + j] - c * g[j]) % PRIME
    return [(-r) % PRIME for r in buf[len(data):]]


def indicators(r, rows, cols, level):
    q = r // 3
    return [(30 * q + (rows - 1) // 3, 30 * q + cols - 1),
            (30 * q + 3 * level + (rows - 1) % 3, 30 * q + (rows - 1) // 3),
            (30 * q + cols - 1, 30 * q + 3 * level + (rows - 1) % 3)][r % 3]


def read_symbol(tables, cols, level, groups):
    digits, values = '', []
    for group in groups:
        number = 0
        for c in group:
            number = number * 900 + c
        text = str(number)
        assert text[0] == '1' and len(text) == 45
        digits += text[1:]
        values += group
    dump = subprocess.run(['zint', '-b', '55', '--dump', '--cols=%d' % cols,
                           '--secure=%d' % level, '-d', digits],
                          capture_output=True, text=True, check=True).stdout
    lines = [line.replace(' ', '') for line in dump.split('\n') if line.strip()]
    rows, k = len(lines), 2 ** (level + 1)
    data_count = rows * cols - k
    data = [0, 902] + values
    data += [900] * (data_count - len(data))
    data[0] = data_count
    codewords = data + correction(data, k)
    width = 17 * (cols + 4) + 1
    for r, line in enumerate(lines):
        bits = bin(int(line, 16))[2:].zfill(len(line) * 4)[:width]
        left, right = indicators(r, rows, cols, level)
        row = [left] + codewords[r * cols:(r + 1) * cols] + [right]
        table = tables[r % 3]
        for i, value in enumerate(row):
            pattern = bits[17 * (i + 1):17 * (i + 2)]
            if table.get(value, pattern) != pattern:
                sys.exit('value %d has two patterns in cluster %d' % (value, 3 * (r % 3)))
            table[value] = pattern


def check(cluster, pattern):
    widths, run = [], 1
    for a, b in zip(pattern, pattern[1:]):
        if a == b:
            run += 1
        else:
            widths.append(run)
            run = 1
    widths.append(run)
    ok = (pattern[0] == '1' and len(widths) == 8 and max(widths) <= 6 and
          (widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9 == 3 * cluster)
    if not ok:
        sys.exit('bad pattern %s in cluster %d' % (pattern, 3 * cluster))


def main():
    random.seed(1)
    tables = [{}, {}, {}]
    while any(len(t) < 929 for t in tables):
        groups = [[random.randint(440, 870)] + [random.randint(0, 899) for _ in range(14)]
                  for _ in range(random.randint(1, 4))]
        read_symbol(tables, random.randint(3, 12), random.randint(3, 6), groups)
    for cluster, table in enumerate(tables):
        if len(set(table.values())) != 929:
            sys.exit('cluster %d has a pattern for two values' % (3 * cluster))
        for pattern in table.values():
            check(cluster, pattern)
    out = sys.stdout
    out.write('// Bar/space patterns of the 929 PDF417 codewords in clusters 0, 3 and 6: 17 modules each,\n'
              '// most significant bit first, 1 = bar, stored without the first module (always a bar).\n'
              "// Rebuilt and checked by tools/make_pdf417_table.py; tests check every entry's shape.\n"
              '#include "TPDF417Table.h"\n\nnamespace etikon {\n\n'
              'const std::uint16_t kPdf417Patterns[3][929] = {\n')
    for cluster, table in enumerate(tables):
        out.write('    {  // cluster %d\n' % (3 * cluster))
        values = [int(table[v][1:], 2) for v in range(929)]
        for i in range(0, 929, 10):
            out.write('        ' + ' '.join('0x%04x,' % v for v in values[i:i + 10]) + '\n')
        out.write('    },\n')
    out.write('};\n\n}  // namespace etikon\n')


if __name__ == '__main__':
    main()
