#pragma once
/// What every process the tests start needs before it draws: the headless drivers unless the
/// caller chose others, and the GL driver kept loaded so the leak checker can name it.
namespace sol::test {

void PrepareTestProcess();
/// Keeps every GL driver this process has loaded so far loaded until exit, so that leak reports
/// can name its frames; for a test that has just opened a window.
void PinLoadedGlDrivers();

}  // namespace sol::test
