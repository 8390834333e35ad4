#!/usr/bin/env python3
"""Lists the user-facing texts that bypass Qt's translation.

Every string literal with a CJK character in the C++ sources under the given
folders must be an argument of tr(, QCoreApplication::translate(,
QT_TRANSLATE_NOOP(, QT_TR_NOOP( or TOLVAN_TR( (text/UiText.h: the plain-C++
parts' mark, which lupdate reads as QT_TRANSLATE_NOOP). A deliberate exception carries a comment
"// untranslated: <why>" on its line or the line above. Exits 1 listing
file:line for each other one.

    untranslated_texts.py FOLDER...
"""
import os
import re
import sys

CJK = re.compile('[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]')
MARK = re.compile(r'//\s*untranslated:')
TRANSLATING = {'tr', 'QT_TRANSLATE_NOOP', 'QT_TRANSLATE_NOOP3', 'QT_TR_NOOP', 'QT_TR_N_NOOP',
               'QT_TRANSLATE_N_NOOP', 'TOLVAN_TR'}
PREFIX = re.compile(r'(u8|u|U|L)?R?$')
SOURCE_SUFFIXES = ('.cpp', '.h')


class Token:
    def __init__(self, kind, text, line, end_line=None):
        self.kind = kind  # 'name', 'punct', 'string'
        self.text = text
        self.line = line
        self.end_line = end_line if end_line is not None else line


def raw_string_end(source, start):
    """The index past the raw string whose opening quote is at start."""
    open_paren = source.index('(', start)
    delimiter = source[start + 1:open_paren]
    close = source.index(')' + delimiter + '"', open_paren)
    return close + len(delimiter) + 2


def quoted_end(source, start, quote):
    """The index past the quoted literal whose opening quote is at start."""
    i = start + 1
    while i < len(source) and source[i] != quote:
        if source[i] == '\\':
            i += 1
        elif source[i] == '\n':
            break  # an unterminated literal: stop at the line's end
        i += 1
    return i + 1


def tokens(source):
    """The source's names, punctuation and string literals; comments dropped."""
    out = []
    i, line, n = 0, 1, len(source)
    while i < n:
        c = source[i]
        if c == '\n':
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif source.startswith('//', i):
            i = source.find('\n', i)
            i = n if i < 0 else i
        elif source.startswith('/*', i):
            end = source.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += source.count('\n', i, end)
            i = end
        elif c == '"':
            prefix = out[-1].text if out and out[-1].kind == 'name' and \
                out[-1].end_line == line and PREFIX.match(out[-1].text) else ''
            raw = prefix.endswith('R')
            if prefix:
                out.pop()
            end = raw_string_end(source, i) if raw else quoted_end(source, i, '"')
            text = source[i:end]
            out.append(Token('string', text, line, line + text.count('\n')))
            line += text.count('\n')
            i = end
        elif c == "'":
            # A digit separator (1'000) is no character literal.
            if i > 0 and source[i - 1].isalnum() and out and out[-1].kind == 'name' \
                    and out[-1].text[0].isdigit():
                i += 1
                continue
            if out and out[-1].kind == 'name' and PREFIX.match(out[-1].text) \
                    and out[-1].end_line == line:
                out.pop()
            i = quoted_end(source, i, "'")
            out.append(Token('punct', "'", line))
        elif c.isalnum() or c == '_':
            j = i
            while j < n and (source[j].isalnum() or source[j] == '_'):
                j += 1
            out.append(Token('name', source[i:j], line))
            i = j
        else:
            if source.startswith('::', i):
                out.append(Token('punct', '::', line))
                i += 2
            else:
                out.append(Token('punct', c, line))
                i += 1
    return out


def literal_groups(toks):
    """Adjacent string literals, which the compiler joins into one: (first index, last index)."""
    i = 0
    while i < len(toks):
        if toks[i].kind == 'string':
            j = i
            while j + 1 < len(toks) and toks[j + 1].kind == 'string':
                j += 1
            yield i, j
            i = j + 1
        else:
            i += 1


def enclosing_call(toks, index):
    """The name, with its qualifier, of the call whose argument list directly holds toks[index]."""
    depth = 0
    for k in range(index - 1, -1, -1):
        t = toks[k]
        if t.kind != 'punct':
            continue
        if t.text in ')]}':
            depth += 1
        elif t.text in '[{':
            if depth == 0:
                return None  # inside a brace or subscript, not an argument list
            depth -= 1
        elif t.text == '(':
            if depth == 0:
                if k == 0 or toks[k - 1].kind != 'name':
                    return None
                name = toks[k - 1].text
                if k >= 3 and toks[k - 2].text == '::' and toks[k - 3].kind == 'name':
                    return toks[k - 3].text + '::' + name
                return name
            depth -= 1
        elif t.text == ';' and depth == 0:
            return None
    return None


def translated(call):
    if call is None:
        return False
    if call == 'QCoreApplication::translate':
        return True
    return call.split('::')[-1] in TRANSLATING


def marked(lines, first, last):
    for number in range(first - 1, last + 1):
        if 1 <= number <= len(lines) and MARK.search(lines[number - 1]):
            return True
    return False


def findings(path):
    with open(path, encoding='utf-8') as f:
        source = f.read()
    lines = source.split('\n')
    toks = tokens(source)
    for first, last in literal_groups(toks):
        text = ''.join(t.text for t in toks[first:last + 1])
        if not CJK.search(text):
            continue
        if translated(enclosing_call(toks, first)):
            continue
        if marked(lines, toks[first].line, toks[last].end_line):
            continue
        yield toks[first].line, text


def sources(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def main(folders):
    if not folders:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    count = 0
    for folder in folders:
        if not os.path.isdir(folder):
            print(f'{folder}: no such folder', file=sys.stderr)
            return 2
        for path in sources(folder):
            for line, text in findings(path):
                count += 1
                shown = text if len(text) <= 60 else text[:57] + '...'
                print(f'{path}:{line}: untranslated text {shown}')
    if count:
        print(f'{count} texts bypass tr()/QCoreApplication::translate()/TOLVAN_TR(); '
              'mark a deliberate one with "// untranslated: <why>"', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
