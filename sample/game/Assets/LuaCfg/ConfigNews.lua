return {text = "Welcome to the valley."}
