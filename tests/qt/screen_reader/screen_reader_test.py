#!/usr/bin/python3
"""The program as a screen reader finds it: read and worked through AT-SPI alone.

Each test starts the program, finds it on the accessibility bus and acts on its accessible
objects only: their actions and their editable text, never the mouse or the keyboard.
Usage: screen_reader_test.py PROGRAM [unittest arguments]
"""
import subprocess
import sys
import time
import unittest
import warnings

import pyatspi

# The bindings warn of their own renamed calls on every use.
warnings.filterwarnings("ignore", message=".* is deprecated")

PROGRAM = sys.argv.pop(1)

# What the reader finds on the screen, page by page, in the order it walks the window: role,
# name, and the states or description that matter.
COMMON = [
    ("menu bar", ""),
    ("menu item", "File"),
    ("menu item", "Help"),
]
PAGES = {
    "Style": [
        ("panel", "Buttons"),
        ("radio button", "OK", "checked"),
        ("radio button", "OK, Cancel"),
        ("radio button", "Yes, No"),
        ("radio button", "Retry, Cancel"),
        ("radio button", "Abort, Retry, Ignore"),
        ("radio button", "Yes, No, Cancel"),
        ("image", "Button sets"),
        ("panel", "Icon"),
        ("radio button", "Critical"),
        ("radio button", "Exclamation"),
        ("radio button", "Question"),
        ("radio button", "Information", "checked"),
        ("image", "Critical"),
        ("image", "Exclamation"),
        ("image", "Question"),
        ("image", "Information"),
        ("label", "Wrenfield"),
        ("push button", "Next >>"),
        ("push button", "Close"),
    ],
    "Message": [
        ("label", "Title"),
        ("text", "Title"),
        ("label", "Message Part 1"),
        ("text", "Message Part 1"),
        ("label", "Message Part 2"),
        ("text", "Message Part 2"),
        ("check box", "Insert Blank Line Between Parts 1 and 2"),
        ("panel", "Type"),
        ("radio button", "Application Modal", "checked"),
        ("radio button", "System Modal"),
        ("panel", "Default Button"),
        ("push button", "OK", "description=default"),
        ("push button", "Button 2, not used by this set", "disabled"),
        ("push button", "Button 3, not used by this set", "disabled"),
        ("image", "Default button"),
        ("push button", "<< Previous"),
        ("push button", "Next >>"),
        ("push button", "Close"),
    ],
    "Do It!": [
        ("push button", "Copy Source CodeTo Clip Board"),
        ("push button", "Show My Message Box Now"),
        ("push button", "About Promptcraft"),
        ("push button", "<< Previous"),
        ("push button", "Close"),
    ],
}
# Roles that only hold others; a reader passes over them.
STRUCTURE = {"filler", "frame", "scroll bar", "popup menu"}
# Roles of what a user acts on or reads: each must have a name.
NAMED = {"radio button", "push button", "check box", "text", "image", "page tab", "menu item"}


def wait_for(find, what, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("never found: " + what)
        time.sleep(0.05)


def fresh(obj):
    obj.clearCache()
    return obj


def states(obj):
    obj.clearCache()
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def walk(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from walk(child)


class Program(unittest.TestCase):
    def setUp(self):
        self.process = subprocess.Popen([PROGRAM])
        self.addCleanup(self.stop)
        self.app = wait_for(self.find_app, "the program on the accessibility bus")
        self.window = wait_for(
            lambda: self.find(self.app, "frame", "Promptcraft v2.0"), "the composer window")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(10)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "promptcraft":
                return app
        return None

    @staticmethod
    def find(root, role, name):
        for obj in walk(root):
            if obj.getRoleName() == role and obj.name == name:
                return obj
        return None

    def control(self, role, name):
        return wait_for(lambda: self.find(self.window, role, name), role + " " + name)

    def act(self, obj, action):
        actions = obj.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        self.assertIn(action, names, obj.name)
        actions.doAction(names.index(action))

    def tabs(self):
        tab_list = wait_for(lambda: pyatspi.findDescendant(
            self.window, lambda o: o.getRoleName() == "page tab list"), "the tab list")
        return [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]

    def go_to(self, page):
        tab = next(t for t in self.tabs() if t.name == page)
        self.act(tab, "Press")
        wait_for(lambda: "selected" in states(tab), page + " selected")

    # What the reader would say of each thing on the screen.
    def seen(self):
        self.window.clearCache()
        found = []
        for obj in walk(self.window):
            role = obj.getRoleName()
            if role in STRUCTURE or role == "page tab list" or role == "page tab":
                continue
            if "showing" not in states(obj):
                continue
            row = (role, obj.name)
            if "checked" in states(obj):
                row += ("checked",)
            if "enabled" not in states(obj):
                row += ("disabled",)
            if obj.description:
                row += ("description=" + obj.description,)
            found.append(row)
        return found


class EveryPage(Program):
    def test_each_page_offers_its_controls_by_name_and_role_and_no_others(self):
        for page, expected in PAGES.items():
            with self.subTest(page=page):
                self.go_to(page)
                wait_for(lambda: self.seen() == COMMON + expected, page + " as expected")
                tabs = self.tabs()
                self.assertEqual([t.name for t in tabs], list(PAGES))
                self.assertEqual([t.name for t in tabs if "selected" in states(t)], [page])
                # The hidden pages' controls are not there at all, not merely out of sight.
                everything = {(o.getRoleName(), o.name) for o in walk(self.window)}
                here = {row[:2] for row in expected}
                elsewhere = {row[:2] for rows in PAGES.values() for row in rows} - here
                self.assertEqual(everything & elsewhere, set())

    def test_everything_a_user_acts_on_or_reads_has_a_name(self):
        for page in PAGES:
            self.go_to(page)
            for obj in walk(self.window):
                if obj.getRoleName() in NAMED and "showing" in states(obj):
                    self.assertNotEqual(obj.name, "", obj.getRoleName() + " on " + page)
                    self.assertNotIn("&", obj.name)

    def test_text_boxes_are_labelled_by_their_labels(self):
        self.go_to("Message")
        for label in ["Title", "Message Part 1", "Message Part 2"]:
            box = self.control("text", label)
            targets = [r.getTarget(0) for r in box.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            self.assertEqual([(t.getRoleName(), t.name) for t in targets], [("label", label)])


class TypicalUse(Program):
    def test_yes_no_question_with_the_second_default_copied_byte_for_byte(self):
        title = 'Save "changes"'
        message = "Keep the edits? Ça va"
        self.act(self.control("radio button", "Yes, No"), "Toggle")
        self.act(self.control("radio button", "Question"), "Toggle")
        self.act(self.control("push button", "Next >>"), "Press")
        wait_for(lambda: "selected" in states(self.tabs()[1]), "the Message page")
        self.control("text", "Title").queryEditableText().setTextContents(title)
        self.control("text", "Message Part 1").queryEditableText().setTextContents(message)
        no = self.control("push button", "No")
        self.assertEqual(self.control("push button", "Yes").description, "default")
        self.assertEqual(no.description, "")
        self.act(no, "Press")
        wait_for(lambda: fresh(no).description == "default", "No marked as the default")
        self.assertEqual(self.control("push button", "Yes").description, "")
        self.assertIn("Button 3, not used by this set", [r[1] for r in self.seen()])
        # Both pages have a "Next >>": the reader offers only the current page's.
        self.act(self.control("push button", "Next >>"), "Press")
        wait_for(lambda: "selected" in states(self.tabs()[2]), "the Do It! page")
        self.act(self.control("push button", "Copy Source CodeTo Clip Board"), "Press")
        expected = ("dim iMsg as integer\r"
                    'iMsg = msgbox ("' + message + '",292 ,"' + title + '")\r'
                    "Select Case iMsg\n\r"
                    "\tcase vbYes\r\t'Place conditional Code here\n\r"
                    "\tcase vbNo\r\t'Place conditional Code here\n\r"
                    "\n\rend select\n"
                    "'**********MsgBox Created By Promptcraft From Wrenfield**********")
        wait_for(lambda: self.clipboard() == expected.encode(), "the code on the clipboard")

    @staticmethod
    def clipboard():
        read = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                              capture_output=True, timeout=10)
        return read.stdout if read.returncode == 0 else None


class MessageBox(Program):
    def test_the_box_is_an_alert_with_its_prompt_and_its_buttons_in_order(self):
        self.act(self.control("radio button", "Yes, No, Cancel"), "Toggle")
        self.go_to("Message")
        self.control("text", "Title").queryEditableText().setTextContents("Quit")
        self.control("text", "Message Part 1").queryEditableText().setTextContents("Save first?")
        self.go_to("Do It!")
        self.act(self.control("push button", "Show My Message Box Now"), "Press")
        alert = wait_for(lambda: next((o for o in walk(self.app) if o.getRoleName() == "alert"),
                                      None), "the message box")
        self.assertEqual(alert.name, "Quit")
        texts = [o.name for o in walk(alert) if o.getRoleName() == "label"]
        self.assertIn("Save first?", texts)
        buttons = [o for o in walk(alert) if o.getRoleName() == "push button"]
        self.assertEqual([b.name for b in buttons], ["Yes", "No", "Cancel"])
        self.act(buttons[1], "Press")
        wait_for(lambda: not any(o.getRoleName() == "alert" for o in walk(self.app)),
                 "the message box closed")


if __name__ == "__main__":
    unittest.main()
