#include "cad/CadSprungziele.h"

TCadSprungziele& CadSprungziele()
{
    static TCadSprungziele ziele;
    return ziele;
}
