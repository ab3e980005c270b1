# Programs and releases that the end-to-end tests and benchmarks run (x86_64
# tree only). They are Velorin programs like the product, but they ask an
# update server on the loopback address and trust a throw-away key made here
# at configure time (test-keys.cmake), so the tests can publish signed
# releases of their own.

set(VELORIN_TEST_UPDATE_PORT 47193 CACHE STRING "Loopback port of the test programs' update server")
set(VELORIN_TEST_NEXT_VERSION 1.0.0.1 CACHE STRING "Version of the test programs' newer release")

set(VELORIN_TEST_KEYS ${VELORIN_TEST_KEYS_DIR})

set(VELORIN_TEST_PROGRAMS ${CMAKE_BINARY_DIR}/test-programs)
set(VELORIN_TEST_HOST 127.0.0.1:${VELORIN_TEST_UPDATE_PORT})
velorin_program(VelorinTestCurrent OUTPUT_DIRECTORY ${VELORIN_TEST_PROGRAMS}/current VERSION ${VELORIN_VERSION}
  UPDATE_HOST ${VELORIN_TEST_HOST} PUBLIC_KEY ${VELORIN_TEST_KEYS}/publisher-public.der)
velorin_program(VelorinTestNext OUTPUT_DIRECTORY ${VELORIN_TEST_PROGRAMS}/next VERSION ${VELORIN_TEST_NEXT_VERSION}
  UPDATE_HOST ${VELORIN_TEST_HOST} PUBLIC_KEY ${VELORIN_TEST_KEYS}/publisher-public.der)

# Releases made by the publisher's tool, and the faulty ones the tests refuse.
set(VELORIN_TEST_RELEASES ${CMAKE_BINARY_DIR}/test-releases)
set(release_stamp ${VELORIN_TEST_RELEASES}/made)
add_custom_command(OUTPUT ${release_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELORIN_TEST_RELEASES}
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/make-test-releases
          ${CMAKE_SOURCE_DIR}/tools/make-release $<TARGET_FILE:VelorinTestCurrent> $<TARGET_FILE:VelorinTestNext>
          ${VELORIN_TEST_KEYS} http://${VELORIN_TEST_HOST}/velorin/ ${VELORIN_TEST_RELEASES}
  COMMAND ${CMAKE_COMMAND} -E touch ${release_stamp}
  DEPENDS VelorinTestCurrent VelorinTestNext ${CMAKE_SOURCE_DIR}/tools/make-release
          ${CMAKE_SOURCE_DIR}/tests/e2e/make-test-releases
  COMMENT "Publishing the test releases")
add_custom_target(test_releases ALL DEPENDS ${release_stamp})
