# The browser build is tested on its page, in headless Chromium (web/test, make test-web).
