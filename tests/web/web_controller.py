#!/usr/bin/python3
"""Runs a web test program under node and acts for it in headless Chromium.

The test program (GoogleTest, built with Emscripten) asks, one JSON line at a time on file
descriptor 4, for what a user does or sees; this controller answers each on descriptor 3. Every
action is the browser's trusted input (WebDriver's pointer and key actions), and the clipboard is
read back through the browser with the clipboard permission granted. All traffic stays on this
machine: chromedriver on a local port, the page from a file or from a local HTTP server.

Usage: web_controller.py NODE TEST_PROGRAM.js [ARGS...]
"""

import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

# Pixels of the viewport, the screen the program centres its windows on.
VIEWPORT = (1024, 768)
JS = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_reader.js")).read()


def start_browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-extensions", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--force-device-scale-factor=1", "--font-render-hinting=none",
                     "--window-size=%d,%d" % VIEWPORT]:
        options.add_argument(argument)
    options.binary_location = "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    browser.set_script_timeout(20)
    browser.execute_cdp_cmd("Browser.grantPermissions", {
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    # The viewport, not the outer window, is what the page sees as its screen.
    inner = browser.execute_script("return [innerWidth, innerHeight]")
    outer = browser.get_window_size()
    browser.set_window_size(outer["width"] + VIEWPORT[0] - inner[0],
                            outer["height"] + VIEWPORT[1] - inner[1])
    return browser


class LocalServer:
    """Serves one folder on 127.0.0.1, for the page opened over HTTP."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.port = self.server.server_address[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Controller:
    def __init__(self):
        self.browser = start_browser()
        self.servers = {}

    # ---- Helpers.

    def page(self, script, *args):
        return self.browser.execute_script(JS + "\nreturn (" + script + ");", *args)

    def settle(self):
        """Waits until the page has handled what was done: no clipboard task in flight, and
        one more frame drawn and turn of its event loop."""
        self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const wait = () => document.documentElement.hasAttribute('aria-busy')
                ? setTimeout(wait, 5) : requestAnimationFrame(() => setTimeout(done, 0));
            wait();""")

    def actions(self):
        from selenium.webdriver.common.action_chains import ActionChains
        return ActionChains(self.browser, duration=0)

    def element(self, selector):
        found = self.browser.find_elements("css selector", selector)
        return found[0] if found else None

    def click_element(self, selector):
        """A real click where the pointer would hit the element, its middle. What is not on
        the screen cannot be clicked; what covers it takes the click, as for a user."""
        target = self.element(selector)
        if target is None or not self.page("reachable(arguments[0])", target):
            return False
        self.actions().move_to_element(target).click().perform()
        return True

    def click_at(self, x, y):
        chain = self.actions()
        chain.w3c_actions.pointer_action.move_to_location(x, y)
        chain.w3c_actions.pointer_action.click()
        chain.perform()

    def raise_window(self, window):
        """Brings a window to the front as a user would before working in it: a click on a
        part of it that no other window covers, its title bar first."""
        point = self.page("uncoveredPoint(arguments[0])", window)
        if point is not None:
            self.click_at(*point)
            self.settle()

    def key(self, name):
        from selenium.webdriver.common.keys import Keys
        names = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Up": Keys.UP,
                 "Down": Keys.DOWN, "Left": Keys.LEFT, "Right": Keys.RIGHT,
                 "End": Keys.END, "V": "v"}
        return names.get(name, name.lower())

    def press(self, combination):
        from selenium.webdriver.common.keys import Keys
        modifiers = {"Shift": Keys.SHIFT, "Alt": Keys.ALT, "Ctrl": Keys.CONTROL}
        parts = combination.split("+")
        chain = self.actions()
        for part in parts[:-1]:
            chain.key_down(modifiers[part])
        chain.key_down(self.key(parts[-1])).key_up(self.key(parts[-1]))
        for part in reversed(parts[:-1]):
            chain.key_up(modifiers[part])
        chain.perform()

    # ---- Requests.

    def do_load(self, request):
        page = request["page"]
        if request.get("over") == "http":
            folder, name = os.path.split(page)
            server = self.servers.setdefault(folder, LocalServer(folder))
            url = "http://127.0.0.1:%d/%s" % (server.port, name)
        else:
            url = "file://" + page
        started = time.monotonic()
        self.browser.get(url)
        while not self.page("started()"):
            if time.monotonic() - started > 10:
                raise RuntimeError("the page did not start: " + url)
            time.sleep(0.01)
        # A fresh desktop: nothing left on the clipboard by an earlier test.
        self.browser.execute_async_script(
            "navigator.clipboard.writeText('').then(arguments[0], arguments[0])")
        self.settle()
        return {"url": url}

    def do_click(self, request):
        selector = self.page("selectorOf(arguments[0], arguments[1])",
                             request["window"], request["control"])
        if selector is None:
            return {"clicked": False}
        self.raise_window(request["window"])
        menu = self.page("menuOf(arguments[0])", selector)
        if menu is not None:  # an item is reached through its menu
            self.click_element(menu)
            self.settle()
        clicked = self.click_element(selector)
        self.settle()
        return {"clicked": clicked}

    def do_clickSelector(self, request):
        clicked = self.click_element(request["selector"])
        self.settle()
        return {"clicked": clicked}

    def do_type(self, request):
        selector = self.page("selectorOf(arguments[0], arguments[1])",
                             request["window"], request["control"])
        if selector is None:
            return {"typed": False}
        self.raise_window(request["window"])
        if not self.click_element(selector):
            return {"typed": False}
        self.press("Ctrl+End")
        from selenium.webdriver.common.keys import Keys
        chain = self.actions()
        for character in request["text"]:
            chain.send_keys(Keys.ENTER if character == "\n" else character)
        chain.perform()
        self.settle()
        return {"typed": True}

    def do_paste(self, request):
        selector = self.page("selectorOf(arguments[0], arguments[1])",
                             request["window"], request["control"])
        self.browser.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1], arguments[1])",
            request["text"])
        if selector is None:
            return {"pasted": False}
        self.raise_window(request["window"])
        if not self.click_element(selector):
            return {"pasted": False}
        self.press("Ctrl+End")
        self.press("Ctrl+V")
        self.settle()
        return {"pasted": True}

    def do_press(self, request):
        self.press(request["key"])
        self.settle()
        return {}

    def do_closeBox(self, request):
        self.raise_window(request["window"])
        clicked = self.click_element(
            '#pc-screen > [id="%s"] > .pc-titlebar > .pc-closebox' % request["window"])
        self.settle()
        return {"clicked": clicked}

    def do_drag(self, request):
        self.raise_window(request["window"])
        bar = self.element("#" + request["window"] + " > .pc-titlebar > .pc-titletext")
        if bar is None:
            return {"dragged": False}
        self.actions().move_to_element(bar).click_and_hold().move_by_offset(
            request["dx"], request["dy"]).release().perform()
        self.settle()
        return {"dragged": True}

    def do_look(self, request):
        return {"value": self.page(request["script"], *request.get("args", []))}

    def do_clipboard(self, request):
        text = self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, () => done(null));""")
        return {"text": text}

    def do_run(self, request):
        """A script of the test's own, for what no user action reaches (denying the clipboard
        to the page, counting the requests it made)."""
        return {"value": self.browser.execute_script(request["script"])}

    def do_cdp(self, request):
        return {"value": self.browser.execute_cdp_cmd(request["command"], request["params"])}

    def do_ink(self, request):
        """A screenshot of the viewport, kept at `path`, and the ink in each rectangle."""
        shot = self.browser.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        with open(request["path"], "wb") as out:
            import base64
            out.write(base64.b64decode(shot))
        ink = self.browser.execute_async_script(
            JS + "\ninkIn(arguments[0], arguments[1]).then(arguments[2]);",
            "data:image/png;base64," + shot, request["rects"])
        return {"value": ink}

    def do_axTree(self, request):
        """The roles and names the browser gives screen readers, for what is on the screen."""
        nodes = self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        seen = []
        for node in nodes:
            if node.get("ignored"):
                continue
            role = node.get("role", {}).get("value", "")
            name = node.get("name", {}).get("value", "")
            seen.append([role, name])
        return {"value": seen}

    def do_console(self, request):
        return {"value": [entry["message"] for entry in self.browser.get_log("browser")]}

    def answer(self, request):
        handler = getattr(self, "do_" + request["op"])
        return handler(request)


def main():
    node, program, *arguments = sys.argv[1:]
    if any(a.startswith("--gtest_list_tests") for a in arguments):
        os.execv(node, [node, program] + arguments)  # listing needs no browser
    requests_read, requests_write = os.pipe()
    answers_read, answers_write = os.pipe()
    child = subprocess.Popen([node, program] + arguments,
                             pass_fds=(requests_write, answers_read),
                             env=dict(os.environ, PC_REQUESTS=str(requests_write),
                                      PC_ANSWERS=str(answers_read)))
    os.close(requests_write)
    os.close(answers_read)
    controller = None
    try:
        with os.fdopen(requests_read, "r", encoding="utf-8") as requests, \
                os.fdopen(answers_write, "w", encoding="utf-8") as answers:
            for line in requests:
                if controller is None:
                    controller = Controller()
                try:
                    reply = controller.answer(json.loads(line))
                except Exception as error:  # told to the test, which fails with it
                    reply = {"error": "%s: %s" % (type(error).__name__, error)}
                answers.write(json.dumps(reply) + "\n")
                answers.flush()
    finally:
        status = child.wait()
        if controller is not None:
            controller.browser.quit()
    sys.exit(status)


if __name__ == "__main__":
    main()
