# cmake -DDIR=... -DFILES=a,b -P write_sums.cmake writes DIR/SHA256SUMS, the
# SHA-256 of each of FILES (names in DIR) as sha256sum -c reads them.
set(lines "")
string(REPLACE "," ";" files "${FILES}")
foreach(file IN LISTS files)
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND lines "${hash}  ${file}\n")
endforeach()
file(WRITE "${DIR}/SHA256SUMS" "${lines}")
