# Build step: writes OUT, a source that defines NAME (in namespace NS) as a short hash of the
# files listed in LIST, one a line. Content that is made by code and cached at run time keys
# its cache by it, so a change to that code makes the cache anew.
file(STRINGS "${LIST}" files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 total "${all}")
string(SUBSTRING "${total}" 0 16 short)
file(WRITE "${OUT}" "// Generated at build time. Do not edit.\nnamespace ${NS} {\nextern const char* const ${NAME};\nconst char* const ${NAME} = \"${short}\";\n}  // namespace ${NS}\n")
