# Run by `cmake --install` (and by CPack): writes Brightfold/Aerolume.conf, whose Dir line names
# the installation being made. Set by the install code before it: aerolume_key_dir (may be
# empty) and aerolume_data_install_dir (relative to the prefix).

# `--prefix /usr/` is the same installation as `--prefix /usr`.
string(REGEX REPLACE "(.)/+$" "\\1" prefix "${CMAKE_INSTALL_PREFIX}")

set(key_dir "${aerolume_key_dir}")
if(NOT key_dir)
  # The system prefixes use the system's configuration folder, the first of the default
  # XDG_CONFIG_DIRS; any other prefix keeps its key with it.
  if(prefix STREQUAL "/usr" OR prefix STREQUAL "/usr/local")
    set(key_dir /etc/xdg)
  else()
    set(key_dir "${prefix}/etc/xdg")
  endif()
endif()

set(key_file "${key_dir}/Brightfold/Aerolume.conf")
message(STATUS "Installing: $ENV{DESTDIR}${key_file}")
file(WRITE "$ENV{DESTDIR}${key_file}" "Dir=${prefix}/${aerolume_data_install_dir}\n")
# Every user reads the key, whatever the umask of the one who installs.
file(CHMOD "$ENV{DESTDIR}${key_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${key_file}")
