"""A key script that walks every screen of olt, in English, again and again.

Each round: the twelve translations (a rejection, then two numbers), the sixteen calculators
(a rejection, then two sums), Help and About; the script ends with EXIT from the main menu.
A walk that lost its way could still end there, so a change to it is checked by screenshots of
its prefixes (`olt --headless --keys-file ... --screenshot ...`).
"""

# Per source system: a typed number the screen rejects, and two it takes.
NUMBERS = {
    2: ("102", "101101", "11111111"),
    8: ("78", "777", "12345"),
    16: ("1G", "1F3A", "FFFF"),
    10: ("12a", "12345", "2147483"),
}
# The translation menu's items, each with the sources of its own menu, in their order.
TRANSLATION_MENUS = [(2, [8, 16, 10]), (8, [2, 16, 10]), (16, [2, 8, 10]), (10, [2, 8, 16])]
SYSTEMS = [2, 8, 16, 10]  # the system menu's order
OPERATIONS = 4
RETURN = "{Up}{Enter}"  # RETURN is the last item; Up from the first wraps to it


def choose(index):
    return "{Down}" * index + "{Enter}"


def translation_pass(source):
    bad, first, second = NUMBERS[source]
    return f"{bad}{{Enter}}{first}{{Enter}}y{second}{{Enter}}{{Esc}}"


def calculator_pass(system):
    bad, first, second = NUMBERS[system]
    return (f"{bad}{{Enter}}{first}{{Enter}}{second}{{Enter}}y"
            f"{second}{{Enter}}{first}{{Enter}}{{Esc}}")


def round_of_screens():
    keys = choose(0)  # main menu: TRANSLATION
    for index, (_, sources) in enumerate(TRANSLATION_MENUS):
        keys += choose(index)
        for position, source in enumerate(sources):
            keys += choose(position) + translation_pass(source)
        keys += RETURN  # back to the translation menu
    keys += RETURN  # back to the main menu
    keys += choose(1)  # CALCULATION
    for operation in range(OPERATIONS):
        keys += choose(operation)
        for position, system in enumerate(SYSTEMS):
            keys += choose(position) + calculator_pass(system)
        keys += RETURN  # back to the operation menu
    keys += RETURN  # back to the main menu
    keys += choose(2) + "{Esc}"  # HELP, any key leaves
    keys += choose(3) + "{Esc}"  # ABOUT
    return keys


def count_keys(script):
    """Key presses in a script: a {Name} is one, any other character one."""
    count, i = 0, 0
    while i < len(script):
        i = script.index("}", i) + 1 if script[i] == "{" else i + 1
        count += 1
    return count


def session(min_keys):
    """The title (one Enter leaves the picture and takes English), as many rounds as reach
    min_keys, then EXIT."""
    script = "{Enter}"
    one_round = round_of_screens()
    while count_keys(script) < min_keys:
        script += one_round
    return script + choose(4)


if __name__ == "__main__":
    import sys
    text = session(int(sys.argv[1]) if len(sys.argv) > 1 else 10000)
    print(text)
    print(count_keys(text), "keys", file=sys.stderr)
