# Writes the checksum list of the shipped data files, one "SHA-256  name" line each (the
# form sha256sum reads), so that the application can tell a damaged copy when it opens one.
# A file larger than MOST_BYTES is refused: the application would tell it damaged from its
# size alone.
#
#   cmake -DFOLDER=BUILT_RESOURCES -DFILES="a;b;..." -DOUT=LIST -DMOST_BYTES=N -P write_checksums.cmake
set(lines "")
foreach(name IN LISTS FILES)
  if(EXISTS "${FOLDER}/${name}")
    file(SIZE "${FOLDER}/${name}" size)
    if(MOST_BYTES AND size GREATER MOST_BYTES)
      message(FATAL_ERROR "${name} holds ${size} bytes, more than the ${MOST_BYTES} the application checks "
                          "(KV_SHIPPED_FILE_MOST_BYTES)")
    endif()
    file(SHA256 "${FOLDER}/${name}" sum)
    string(APPEND lines "${sum}  ${name}\n")
  endif()
endforeach()
file(WRITE "${OUT}.part" "${lines}")
file(RENAME "${OUT}.part" "${OUT}")
