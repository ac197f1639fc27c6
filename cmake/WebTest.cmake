# The browser test plays the site `make web` writes (build-web/site) in headless Chromium, by
# touch. Labelled "browser": `make test` builds the site before it; without a site, or where
# Chromium cannot start, it is skipped and says why.
find_program(WS_NODE node)
if(WS_NODE)
  add_test(NAME browser.APhonePlaysByTouchKeepsItsProfileAndStartsOffline
           COMMAND ${WS_NODE} ${CMAKE_SOURCE_DIR}/tests/browser/play.js
                   --site ${CMAKE_SOURCE_DIR}/build-web/site --game $<TARGET_FILE:wildscope>
                   --shots ${CMAKE_BINARY_DIR}/browser-shots)
  set_tests_properties(browser.APhonePlaysByTouchKeepsItsProfileAndStartsOffline PROPERTIES
                       LABELS browser SKIP_RETURN_CODE 77 TIMEOUT 900 RUN_SERIAL TRUE)
else()
  message(STATUS "No node: the browser test is left out")
endif()
