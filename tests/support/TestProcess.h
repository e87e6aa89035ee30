#pragma once
/// What every process the tests start needs before it draws: the headless drivers unless the
/// caller chose others, and the GL driver kept loaded so the leak checker can name it.
namespace sol::test {

void PrepareTestProcess();

}  // namespace sol::test
