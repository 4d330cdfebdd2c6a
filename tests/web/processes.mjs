// The browser's processes and threads as Linux shows them in /proc: the CPU time and context
// switches of everything a test or a measurement started, browsers included.
import {readdirSync, readFileSync} from 'node:fs';

// The fields of a /proc stat file after the command name, which may itself hold blanks and
// parentheses.
function statFields(path) {
  const text = readFileSync(`/proc/${path}/stat`, 'utf8');
  return text.slice(text.lastIndexOf(')') + 2).split(' ');
}

// The processes started by `root` (this one by default), and theirs, down the whole tree.
export function descendants(root = process.pid) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parents.set(Number(name), Number(statFields(name)[1]));
    } catch {
      // it ended meanwhile
    }
  }
  const found = [];
  const look = [root];
  while (look.length > 0) {
    const parent = look.pop();
    for (const [pid, ppid] of parents) {
      if (ppid === parent) {
        found.push(pid);
        look.push(pid);
      }
    }
  }
  return found;
}

// CPU ticks (user and system; Linux's USER_HZ a second) of the processes `pids` so far, and the
// context switches of those of their threads whose name `threadName` accepts (all by default).
export function usage(pids, threadName = () => true) {
  let ticks = 0;
  let switches = 0;
  for (const pid of pids) {
    try {
      const fields = statFields(pid);
      ticks += Number(fields[11]) + Number(fields[12]);
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        const status = readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8');
        if (!threadName(status.match(/^Name:\s+(.*)$/m)?.[1] ?? '')) continue;
        for (const match of status.matchAll(/^(?:non)?voluntary_ctxt_switches:\s+(\d+)/gm)) {
          switches += Number(match[1]);
        }
      }
    } catch {
      // it ended meanwhile
    }
  }
  return {ticks, switches};
}
