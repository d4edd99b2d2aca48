dnl SPDX-License-Identifier: MIT
dnl The PHP extensions' own build habit: phpize && ./configure && make && make test
dnl in an extension's folder, with the sources and flags its CMake build has.
dnl
dnl VARDEL_PHP_EXTENSION(name, lists, pkg-config modules)
dnl   the shared, C++ extension NAME from the items of the lines LISTS of the
dnl   folder's sources.txt, with that file's flags and header folders ("includes",
dnl   relative to the folder) and the project's own flags (C++20, warnings, the
dnl   version of the newest debian/changelog entry of the tree), linked with the
dnl   pkg-config modules.
AC_DEFUN([VARDEL_PHP_EXTENSION], [
  vardel_lists="$abs_srcdir/sources.txt"
  vardel_sources=
  for vardel_list in $2; do
    vardel_sources="$vardel_sources `$SED -n "s/^$vardel_list: *//p" "$vardel_lists"`"
  done

  vardel_changelog="$abs_srcdir/../debian/changelog"
  test -r "$vardel_changelog" || AC_MSG_ERROR([cannot read $vardel_changelog, which gives the version])
  dnl The version of the newest entry, as CMake reads it too.
  vardel_version=`$SED -n '1s/^vardel (\([[0-9]][[^ )]]*\)) .*/\1/p' "$vardel_changelog"`
  test -n "$vardel_version" || AC_MSG_ERROR([no version in the first line of $vardel_changelog])
  AC_MSG_CHECKING([for the version of $1])
  AC_MSG_RESULT([$vardel_version])

  dnl Only the interpreter's own headers: php-config also names the bundled extensions'.
  vardel_includes=
  for vardel_include in $INCLUDES; do
    case $vardel_include in
      -I$phpincludedir/ext*) ;;
      *) vardel_includes="$vardel_includes $vardel_include" ;;
    esac
  done
  INCLUDES=$vardel_includes

  PKG_CHECK_MODULES([VARDEL_LIBRARIES], [$3])
  PHP_EVAL_LIBLINE([$VARDEL_LIBRARIES_LIBS], m4_toupper([$1])[_SHARED_LIBADD])
  PHP_SUBST(m4_toupper([$1])[_SHARED_LIBADD])

  vardel_flags="-std=c++20 -Wall -Wextra -Wformat-security `$SED -n 's/^flags: *//p' "$vardel_lists"`"
  for vardel_include in `$SED -n 's/^includes: *//p' "$vardel_lists"`; do
    vardel_flags="$vardel_flags -I$abs_srcdir/$vardel_include"
  done
  vardel_flags="$vardel_flags $VARDEL_LIBRARIES_CFLAGS -DZEND_ENABLE_STATIC_TSRMLS_CACHE=1"
  vardel_flags="$vardel_flags -DVARDEL_VERSION='\"$vardel_version\"'"
  PHP_REQUIRE_CXX()
  PHP_NEW_EXTENSION([$1], [$vardel_sources], [$ext_shared], , [$vardel_flags], [cxx])
])
