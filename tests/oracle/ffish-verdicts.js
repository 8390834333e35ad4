// node ffish-verdicts.js CASES: for each case line "name|fen|uci moves", the
// name and the result ffish (Fairy-Stockfish as WebAssembly) gives with
// claims allowed, result(true), on the position the moves reach; "over:R"
// when the game had already ended without a claim, "illegal" when a move is
// refused.
'use strict';
// This ffish build fetches its .wasm through fetch() when it exists, which
// Node's fetch cannot do for a file path; without it, the file is read.
delete globalThis.fetch;
const fs = require('fs');
const ffish = require('ffish');

ffish['onRuntimeInitialized'] = () => {
  const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n');
  for (const line of lines) {
    if (!line || line.startsWith('#')) continue;
    const [name, fen, moves] = line.split('|');
    const board = new ffish.Board('xiangqi', fen);
    let verdict;
    if (moves.split(' ').filter((m) => m).some((m) => !board.push(m))) {
      verdict = 'illegal';
    } else if (board.result() !== '*') {
      verdict = 'over:' + board.result();
    } else {
      verdict = board.result(true);
    }
    board.delete();
    console.log(name + ' ' + verdict);
  }
};
