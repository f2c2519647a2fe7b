// <windows.h> for the Win32 layer, without the macros that would rename our own functions of the
// same names (the WindowSystem interface has PeekMessage, DispatchMessage and others): the Win32
// layer calls the wide-character functions by their full names.
#pragma once

#include <windows.h>

#undef CreateWindow
#undef DispatchMessage
#undef MessageBox
#undef PeekMessage
#undef PostMessage
#undef ReplaceFile
#undef SendMessage
