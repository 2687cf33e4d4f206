#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Before anything asks for the per-user folders: even a test that forgets its
    // own TemporaryHome must not reach the real user's folder.
    TemporaryHome home;

    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
