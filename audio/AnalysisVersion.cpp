// Placeholder translation unit until the first engine lands.
namespace n5::analysis
{
int placeholder() { return 0; }
}
