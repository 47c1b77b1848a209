#include "inventory/CadPunkt.h"

TCadPunkt& CadPunkt()
{
    static TCadPunkt punkt;
    return punkt;
}
