# SPDX-License-Identifier: MIT
# Where an installed tree puts each kind of file, relative to CMAKE_INSTALL_PREFIX where it
# can be. For the prefix /usr each is the directory the system's own programs and
# interpreters look in. The VARDEL_INSTALL_* cache variables override them; left empty, the
# default is worked out again for whatever prefix is configured.
include(GNUInstallDirs)

# Our test and install would shadow the system's programs of those names, so they live
# in a directory of their own that a user puts first on PATH only when wanted; man looks
# in ../share/man beside every PATH directory, so their pages go there.
set(VARDEL_INSTALL_TOOLDIR "lib/vardel/bin" CACHE STRING
    "Directory for test and install, never one on the default PATH")
set(VARDEL_INSTALL_TOOLMANDIR "lib/vardel/share/man" CACHE STRING
    "Manual pages of test and install")

# vardel_install_dir(<variable> <cache variable> <default> <description>)
function(vardel_install_dir variable cache_variable default description)
  set(${cache_variable} "" CACHE STRING "${description} (empty: ${default} for this prefix)")
  if(${cache_variable})
    set(${variable} "${${cache_variable}}" PARENT_SCOPE)
  else()
    set(${variable} "${default}" PARENT_SCOPE)
  endif()
endfunction()

# The site directory the interpreter itself searches for this prefix: Debian's own one
# for /usr, the local one for /usr/local, the standard prefix scheme elsewhere.
execute_process(
  COMMAND ${Python3_EXECUTABLE} -c [=[
import os, site, sys, sysconfig
prefix = sys.argv[1]
for path in site.getsitepackages([prefix]):
    relative = os.path.relpath(path, prefix)
    if path in sys.path and not relative.startswith(("local" + os.sep, "..")):
        break
else:
    path = sysconfig.get_path("platlib", "posix_prefix", {"platbase": prefix, "base": prefix})
print(os.path.relpath(path, prefix))
]=] ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE python_site_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
vardel_install_dir(vardel_python_dir VARDEL_INSTALL_PYTHONDIR "${python_site_dir}"
                   "Directory for the Python module")

# PHP extensions go where php-config says the interpreter loads them from, their ini files
# to Debian's mods-available of that PHP version (/etc, not /usr/etc, for the prefix /usr).
find_program(PHP_CONFIG NAMES php-config8.2 php-config)
if(PHP_CONFIG)
  foreach(query extension-dir prefix version)
    execute_process(COMMAND ${PHP_CONFIG} --${query} OUTPUT_VARIABLE php_${query}
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(RELATIVE_PATH php_extension_subdir ${php_prefix} ${php_extension-dir})
  vardel_install_dir(vardel_php_extension_dir VARDEL_INSTALL_PHPEXTDIR "${php_extension_subdir}"
                     "Directory for the PHP extensions")

  string(REGEX MATCH "^[0-9]+\\.[0-9]+" php_branch "${php_version}")
  if(CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}")
    set(php_sysconfdir "${CMAKE_INSTALL_SYSCONFDIR}")
  else()
    set(php_sysconfdir "${CMAKE_INSTALL_FULL_SYSCONFDIR}")
  endif()
  vardel_install_dir(vardel_php_ini_dir VARDEL_INSTALL_PHPINIDIR
                     "${php_sysconfdir}/php/${php_branch}/mods-available"
                     "Directory for the PHP extensions' ini files")
endif()
