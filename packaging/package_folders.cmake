# The folders a package unpacks to are its users' whatever the umask the
# package was made under: the release builds under 077, so that its trees
# stay private, and install() sets the files' modes but not the folders'.
#
# CPack's pre-build script (on its staged files), or include()d:
# open_package_folders(ROOT).

function(open_package_folders root)
  file(CHMOD_RECURSE "${root}" DIRECTORY_PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

if(CPACK_TEMPORARY_INSTALL_DIRECTORY)
  open_package_folders("${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
