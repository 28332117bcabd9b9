#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>
