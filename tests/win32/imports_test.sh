#!/usr/bin/env bash
# A Windows program imports only DLLs that every Windows has: the libraries and the compiler's
# runtime are linked in, so that the .scr runs without a DLL of its own beside it.
#
# Usage: imports_test.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1 program=$2
# Windows' own DLLs the program may name (case as the import table spells it, compared lowered).
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll glu32.dll kernel32.dll msvcrt.dll
  ole32.dll opengl32.dll psapi.dll shell32.dll user32.dll version.dll "
mapfile -t imports < <("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
echo "imports: ${imports[*]}"
[ ${#imports[@]} -gt 0 ] || { echo "no import table read from $program"; exit 1; }
status=0
for dll in "${imports[@]}"; do
  lowered=${dll,,}
  if [[ $system_dlls != *" $lowered"[[:space:]]* ]]; then
    echo "not one of Windows' own DLLs: $dll"
    status=1
  fi
done
exit $status
