"""Shared parts of the outside-program stand-ins.

Every stand-in appends one line to "outside.log" in its working directory:
its name and its arguments, separated by single blanks, each argument quoted
the way a POSIX shell would need it (an empty argument or one with characters
other than letters, digits and @%+=:,./_- in single quotes; a line end inside
an argument is written as \\n so that one call stays one line).

OUTSIDE_FAIL, a comma-separated list of stand-in names, makes those stand-ins
log their call and then end with status 1 without doing anything else, so that
tests can see how a caller copes with a failing outside program.
"""

import os
import shlex
import stat
import sys

LOG_NAME = "outside.log"


def program_name():
    """The name the stand-in was started under (a symlink's own name)."""
    return os.path.basename(sys.argv[0])


def log_line(name, args):
    """The log line for a call of name with args (without its line end)."""
    words = [name] + [shlex.quote(a) for a in args]
    return " ".join(words).replace("\n", "\\n")


def log_call(name=None, args=None):
    """Appends this call to outside.log in one write, so that stand-ins that
    run at the same time never mix their lines."""
    name = name or program_name()
    args = sys.argv[1:] if args is None else args
    data = (log_line(name, args) + "\n").encode("utf-8", "surrogateescape")
    fd = os.open(LOG_NAME, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
    try:
        os.write(fd, data)
    finally:
        os.close(fd)


def told_to_fail(name=None):
    name = name or program_name()
    wanted = os.environ.get("OUTSIDE_FAIL", "")
    return name in [w.strip() for w in wanted.split(",") if w.strip()]


def start(name=None):
    """Logs the call; ends the process with status 1 when OUTSIDE_FAIL names it."""
    log_call(name)
    if told_to_fail(name):
        sys.stderr.write("%s: failing on request (OUTSIDE_FAIL)\n" % (name or program_name()))
        sys.exit(1)


def fail(message, status=1):
    sys.stderr.write("%s: %s\n" % (program_name(), message))
    sys.exit(status)


QUOTE = 60


def quote(text):
    """A short cut of text for a message: at most QUOTE characters."""
    return repr(text[:QUOTE])


def read_lines(name, count, max_line):
    """The first count lines of the regular file name (without their line
    ends), each at most max_line characters; a device, a pipe or a longer line
    ends the stand-in with a message quoting a short cut. Nothing beyond is
    read."""
    try:
        fd = os.open(name, os.O_RDONLY | os.O_NONBLOCK)
    except OSError as e:
        fail("cannot read '%s': %s" % (name, e.strerror))
    with os.fdopen(fd, "r", encoding="latin-1", newline="") as f:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            fail("'%s' is no regular file" % name)
        lines = []
        for number in range(1, count + 1):
            line = f.readline(max_line + 1)
            if not line:
                break
            if len(line) > max_line and not line.endswith("\n"):
                fail("line %d of '%s' is longer than %d characters: %s" % (number, name, max_line, quote(line)))
            lines.append(line.rstrip("\n"))
        return lines


def write_atomically(path, data):
    """Writes data to path through a temporary file in the same directory, so
    that a reader sees the old file or the whole new one, never a part."""
    tmp = "%s.tmp.%d" % (path, os.getpid())
    try:
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise
