"""What a first visit to the page downloads, gzip -9, file by file, as the browser fetched
it (bench/floor.sh). usage: web_download.py PAGE_DIR"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import web_browser as wb  # noqa: E402
import web_footprint as wf  # noqa: E402


def main(build):
    requests = []
    with wb.serve(build, requests, compress=True) as base, wb.browser() as driver:
        page = wb.Page(driver)
        driver.execute_cdp_cmd("Network.enable", {})
        wf.first_picture(driver, page, base, wf.UNTHROTTLED, True)
        wf.download_sizes(build, requests)


if __name__ == "__main__":
    main(sys.argv[1])
