"""Helpers that write script entries in the entry format of the NPC and
OBJ script files: fields separated by commas, one entry per line, strings
in double quotes, every line ending CR LF."""


def q(text):
    """A quoted text field (a text may hold commas, never a double quote)."""
    assert '"' not in text
    return f'"{text}"'


def groups(all_=(), any_=(), not_all=(), none=()):
    """The four condition groups, each a list of (flag, value) pairs."""
    out = []
    for pairs in (all_, any_, not_all, none):
        out.append(str(len(pairs)))
        for f, v in pairs:
            out += [str(f), str(v)]
    return out


def tail(flags=(), texts=(), journal=None):
    """Flag assignments, an optional journal block (a list of command field
    lists, the end command 9 added), then the texts."""
    out = [str(len(flags))]
    for f, v in flags:
        out += [str(f), str(v)]
    if journal is not None:
        out.append("-1")
        for command in journal:
            out += [str(x) for x in command]
        out.append("9")
    out.append(str(len(texts)))
    out += [q(t) for t in texts]
    return out


def entry(index, action, operands=(), conditions=None, rest=None, scene=None):
    """One entry: "*", the index, the groups, the action and its operands,
    then `rest` (a tail() or the fields that follow the action), then an
    optional "%" and cut-scene number."""
    fields = ["*", str(index)] + (conditions or groups()) + [str(action)] + [str(x) for x in operands]
    fields += rest if rest is not None else tail()
    if scene is not None:
        fields += ["%", str(scene)]
    return ",".join(fields) + "\r\n"


def section(*entries):
    return "".join(entries) + "blank\r\n"
