# Puts the help file and the starter book beside the executable.
# The help file is ours and always refreshed; the book is the player's once it is there.
if(EXISTS "${SRC_DIR}/KelHelp.rtf")
  file(COPY "${SRC_DIR}/KelHelp.rtf" DESTINATION "${DEST_DIR}")
endif()
if(EXISTS "${SRC_DIR}/Kelmorabook.kbk" AND NOT EXISTS "${DEST_DIR}/Kelmorabook.kbk")
  file(COPY "${SRC_DIR}/Kelmorabook.kbk" DESTINATION "${DEST_DIR}")
endif()
