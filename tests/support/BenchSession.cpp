/*
 * Gives each benchmark process its own session folder and unbuffered output.
 */
#include "support/BenchSession.h"
#include "common/Session.h"
#include <cstdio>

BenchFiles::BenchFiles()
{
    Session::exeDir = m_files.path() + QLatin1Char('/');
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}
