# Writes the checksum list of the shipped data files, one "SHA-256  name" line each (the
# form sha256sum reads), so that the application can tell a damaged copy when it opens one.
#
#   cmake -DFOLDER=BUILT_RESOURCES -DFILES="a;b;..." -DOUT=LIST -P write_checksums.cmake
set(lines "")
foreach(name IN LISTS FILES)
  if(EXISTS "${FOLDER}/${name}")
    file(SHA256 "${FOLDER}/${name}" sum)
    string(APPEND lines "${sum}  ${name}\n")
  endif()
endforeach()
file(WRITE "${OUT}.part" "${lines}")
file(RENAME "${OUT}.part" "${OUT}")
