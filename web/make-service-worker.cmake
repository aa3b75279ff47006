# Writes the page's service worker: cmake -DPAGE=DIR -DTEMPLATE=FILE
# -DFILES=a;b;c -P make-service-worker.cmake. Its version is a digest of the
# listed files' contents, so that every build whose files differ has a
# version of its own; the files, relative to the page, are what it keeps.
set(digests "")
set(list "[\n  './'")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  string(APPEND list ",\n  './${file}'")
endforeach()
string(APPEND list "\n]")
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES "${list}")
configure_file(${TEMPLATE} ${PAGE}/service-worker.js @ONLY)
