# Lays out, beside the orlendo program, what it addresses relative to itself:
# config/config.ini, data/Qb_Data.db3 (the demo bank, built from its JSON
# source by orlendo-bank), log/ and Images/ (drawn by tools/artgen).

set(ORLENDO_CONFIG_SOURCE ${CMAKE_SOURCE_DIR}/config/config.ini)
set(ORLENDO_CONFIG_OUTPUT ${ORLENDO_PROGRAM_DIR}/config/config.ini)
add_custom_command(
  OUTPUT ${ORLENDO_CONFIG_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${ORLENDO_CONFIG_SOURCE} ${ORLENDO_CONFIG_OUTPUT}
  DEPENDS ${ORLENDO_CONFIG_SOURCE}
  COMMENT "Copying config.ini beside the program")

set(ORLENDO_DEMO_SOURCE ${CMAKE_SOURCE_DIR}/data/demo-bank.json)
# The demo bank as built from its source; tests copy it into their own
# temporary program folders.
set(ORLENDO_DEMO_BANK ${CMAKE_BINARY_DIR}/demo/Qb_Data.db3)
add_custom_command(
  OUTPUT ${ORLENDO_DEMO_BANK}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/demo
  COMMAND $<TARGET_FILE:orlendo-bank> create ${ORLENDO_DEMO_BANK} --from ${ORLENDO_DEMO_SOURCE} --force
  DEPENDS ${ORLENDO_DEMO_SOURCE} orlendo-bank
  COMMENT "Building the demo bank")

# The bank beside the program also holds the user's own records (collection,
# notes, exam scores), so the build puts the demo bank there only when none is there.
add_custom_target(program_folder ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORLENDO_PROGRAM_DIR}/log ${ORLENDO_PROGRAM_DIR}/data
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${ORLENDO_DEMO_BANK} -DTARGET=${ORLENDO_PROGRAM_DIR}/data/Qb_Data.db3
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyIfMissing.cmake
  DEPENDS ${ORLENDO_CONFIG_OUTPUT} ${ORLENDO_DEMO_BANK})

install(FILES ${ORLENDO_CONFIG_OUTPUT} DESTINATION ${ORLENDO_INSTALL_DIR}/config)
# An installed bank holds the user's records: installing again keeps it.
install(CODE "
  set(bank \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORLENDO_INSTALL_DIR}/data/Qb_Data.db3\")
  if(NOT EXISTS \"\${bank}\")
    file(INSTALL \"${ORLENDO_DEMO_BANK}\" DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORLENDO_INSTALL_DIR}/data\")
  endif()")
install(DIRECTORY DESTINATION ${ORLENDO_INSTALL_DIR}/log)
