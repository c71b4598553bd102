// korb: the headless host.
int main() { return 0; }
